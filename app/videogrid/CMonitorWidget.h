// The live window (grid kinds 0 and 5): the window base with record,
// snapshot, audio, colour and close buttons painted on its title bar, a fisheye-mode
// box (made when first needed) and a proportion box. Button presses activate the window first and
// then report their code with the window handle; the display host acts on
// them and confirms states through slot_setBtnCheck. GUI thread only.
#pragma once

#include "CVideoWidget.h"

class QComboBox;
class QAction;

class CMonitorWidget : public CVideoWidget {
  Q_OBJECT

 public:
  // Fisheye types of SetFishMode: 0-3 the ceiling modes, 4 the wall mode, -1 none.
  static constexpr int kWallFishType = 4;

  CMonitorWidget(QWidget* grid, int index, int toolStyle);
  ~CMonitorWidget() override;

  void OnActive(bool bActive, bool bShow) override;
  void SetFishMode(bool show, int fishType) override;
  void SetProportionIndex(int index) override;

  // The fisheye box is made the first time a fisheye camera plays here (or
  // when asked for): a page of 64 windows otherwise held 64 unused boxes,
  // each with a style sheet of its own.
  QComboBox* fishBox();
  QComboBox* proportionBox() const { return m_proportionBox; }
  bool titleHidden() const { return m_titleHidden; }

 signals:
  void sig_onPtzClicked();
  void sig_onSetRender(int wndNo, bool on);

 public slots:
  void slot_setBtnCheck(Btn_Type_EX type, bool check) override;
  void slot_resetWnd() override;
  void slot_onRecordClick();
  void slot_onCaptureClick();
  void slot_onAudioClick();
  void slot_onStopClick();
  void onColorClick();
  void slot_OnChangeStreamType(int index);
  void hideWndTitle(bool hide);
  void onShowPtzWidget(bool show);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QAction* makeButton(const char* objectName, const QString& tip, const char* image, const char* hoverImage,
                      bool checkable);

  bool m_titleHidden = false;
  QComboBox* m_fishBox = nullptr;
  QComboBox* m_proportionBox = nullptr;
  QAction* m_recordButton = nullptr;
  QAction* m_snapshotButton = nullptr;
  QAction* m_audioButton = nullptr;
  QAction* m_colorButton = nullptr;
  QAction* m_closeButton = nullptr;
};
