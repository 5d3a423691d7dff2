/*
 * Adds a stop button to the title bar of the base window; a click goes through the base's
 * activateAndReport as Btn_Stop.
 */
#include "CAlarmWidget.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {
// Spare kinds have an opaque bar.
constexpr int kToolStyle = 5;
}  // namespace

CAlarmWidget::CAlarmWidget(QWidget* grid, int index) : CVideoWidget(grid, index, kToolStyle, VideoWndLive) {
  m_stopButton = makeBarButton(QStringLiteral("Stop_Btn"), QString());
  m_stopButton->setStyleSheet(
      QStringLiteral("QToolButton{\n\tborder:0px;\n\tbackground-image:url(:/resources/images/stop.png);\n}\n"
                     "QToolButton:hover{border:1px solid #cccccc;border-radius:3px;}QToolButton:pressed{\n\t"
                     "background-image:url(:/resources/images/stop.png);\n}"));
  barLayout()->addWidget(m_stopButton);
  connect(m_stopButton, &QToolButton::clicked, this, &CAlarmWidget::slot_onStopClick);
}

CAlarmWidget::~CAlarmWidget() = default;

// Takes one argument where the base takes two, and passes false for the second.
void CAlarmWidget::OnActive(bool bActive) { CVideoWidget::OnActive(bActive, false); }

void CAlarmWidget::slot_onStopClick() { activateAndReport(Btn_Stop); }

// Requests to check a button are ignored, since the stop button keeps no checked state.
void CAlarmWidget::slot_setBtnCheck(Btn_Type_EX, bool) {}
