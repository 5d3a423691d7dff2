// The remote-playback window (grid kind 2): snapshot and audio buttons on its
// title bar (a close button that stays hidden). For another kind the buttons
// and the whole bar stay hidden. GUI thread only.
#pragma once

#include "CVideoWidget.h"

class QToolButton;

class CPlayBackViewWidget : public CVideoWidget {
  Q_OBJECT

 public:
  CPlayBackViewWidget(QWidget* grid, int index, int toolStyle, int kind);
  ~CPlayBackViewWidget() override;

  void OnActive(bool bActive, bool bShow) override;
  QToolButton* snapshotButton() const { return m_snapshotButton; }
  QToolButton* audioButton() const { return m_audioButton; }
  QToolButton* closeButton() const { return m_closeButton; }

 public slots:
  void slot_setBtnCheck(Btn_Type_EX type, bool check) override;
  void slot_resetWnd() override;
  void slot_onCaptureClick();
  void slot_onAudioClick();
  void slot_onStopClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QToolButton* m_snapshotButton = nullptr;
  QToolButton* m_audioButton = nullptr;
  QToolButton* m_closeButton = nullptr;
};
