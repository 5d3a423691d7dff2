#include "camera/CIPCParamConfigWidget.h"

#include <QBoxLayout>
#include <QLabel>

#include "camera/CCameraVersionInfoWidget.h"
#include "framework/ConfigFunctionId.h"
#include "widgets/frames/CTabWidget.h"

namespace {
constexpr int kHeaderHeight = 30;
}  // namespace

CIPCParamConfigWidget::CIPCParamConfigWidget(QWidget* parent)
    : CConfigTabContainer(ConfigFunctionId::IpcParam, parent) {
  m_header = new QLabel(this);
  m_header->setObjectName(QStringLiteral("CameraLabel"));
  m_header->setAlignment(Qt::AlignHCenter);
  m_header->setFixedHeight(kHeaderHeight);
  if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->insertWidget(0, m_header);
}

void CIPCParamConfigWidget::onTabBuilt(int, QWidget* page) {
  if (auto* version = qobject_cast<CCameraVersionInfoWidget*>(page))
    connect(version, &CCameraVersionInfoWidget::currentChannelChanged, this,
            &CIPCParamConfigWidget::onCurrentChannelChanged);
}

void CIPCParamConfigWidget::onCurrentChannelChanged(long, int nChNo) {
  m_header->setText(
      QStringLiteral("IPC %1:%2").arg(tr("Parameters")).arg(nChNo + 1, 2, 10, QLatin1Char('0')));
}

void CIPCParamConfigWidget::showEvent(QShowEvent* event) {
  // Every visit starts on the version tab, which chooses the camera.
  showTab(0);
  CConfigTabContainer::showEvent(event);
}
