// The plain player window (grid kinds 3 and 4): no title bar (its height is
// 0) and no buttons; it relays title texts and cell messages like the base.
// Its player controls (open, snapshot, save, play bar, position slider) are
// not built: no screen of the program uses them, so the position and speed
// messages change nothing. GUI thread only.
#pragma once

#include "CVideoWidget.h"

class CPlayViewWidget : public CVideoWidget {
  Q_OBJECT

 public:
  CPlayViewWidget(QWidget* grid, int index, int toolStyle, int kind);
  ~CPlayViewWidget() override;

  virtual void OnActive(bool bActive);

 signals:
  void sig_sliderMoved(int nValue);

 public slots:
  void slot_wndMesInfo(WndMessage_type type, int nParam1, QString strParam2) override;
  void slot_setBtnCheck(Btn_Type_EX type, bool check) override;
  void slot_resetWnd() override;
  void slot_sliderPresed();
  void slot_sliderReleased();
  void slot_playClicked();
  void slot_stopClicked();
  void slot_quickClicked();
  void slot_slowClicked();
  void slot_saveClicked();
  void slot_captureClicked();
  void slot_openClicked();
  void slot_configClicked();

 private:
  // Player-control codes reported with sig_OnBtnClick.
  enum PlayerCode { CodeOpen = 6, CodePlay = 7, CodeFast = 8, CodeSlow = 9, CodeConfig = 10 };
  void report(int code);

  bool m_sliderHeld = false;
};
