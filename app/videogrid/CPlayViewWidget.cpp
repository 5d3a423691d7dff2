#include "CPlayViewWidget.h"

CPlayViewWidget::CPlayViewWidget(QWidget* grid, int index, int toolStyle, int kind)
    : CVideoWidget(grid, index, toolStyle, kind) {
  bar()->raise();
  bar()->setFixedHeight(0);
}

CPlayViewWidget::~CPlayViewWidget() = default;

void CPlayViewWidget::OnActive(bool bActive) { CVideoWidget::OnActive(bActive, false); }

void CPlayViewWidget::slot_wndMesInfo(WndMessage_type type, int nParam1, QString strParam2) {
  // Position and speed belong to the player controls, which are not built.
  if (type == WndMsg_Position || type == WndMsg_Speed) return;
  CVideoWidget::slot_wndMesInfo(type, nParam1, strParam2);
}

void CPlayViewWidget::slot_setBtnCheck(Btn_Type_EX, bool) {}

void CPlayViewWidget::slot_resetWnd() { CVideoWidget::slot_resetWnd(); }

void CPlayViewWidget::slot_sliderPresed() { m_sliderHeld = true; }

void CPlayViewWidget::slot_sliderReleased() { m_sliderHeld = false; }

void CPlayViewWidget::report(int code) { emit sig_OnBtnClick(handle(), Btn_Type_EX(code)); }

void CPlayViewWidget::slot_playClicked() { report(CodePlay); }
void CPlayViewWidget::slot_stopClicked() { report(Btn_Stop); }
void CPlayViewWidget::slot_quickClicked() { report(CodeFast); }
void CPlayViewWidget::slot_slowClicked() { report(CodeSlow); }
void CPlayViewWidget::slot_saveClicked() { report(Btn_Record); }
void CPlayViewWidget::slot_captureClicked() { report(Btn_Capture); }
void CPlayViewWidget::slot_openClicked() { report(CodeOpen); }

void CPlayViewWidget::slot_configClicked() {
  emit sig_activWnd(handle());
  report(CodeConfig);
}
