#include "camera/CCameraSystemWidget.h"

#include <QGridLayout>
#include <QPushButton>
#include <cstring>

#include "binding/ConfigRecordBinder.h"

namespace {
const QSize kReboot(120, 30);
const QSize kOk(80, 30);
}  // namespace

CCameraSystemWidget::CCameraSystemWidget(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CCameraSystemWidget"));
  setWindowTitle(tr("CCameraSystemWidget"));
  resize(636, 300);
  initConfigBuffer(kType, &m_command, kSize);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(20, 20, 20, 20);
  auto* reboot = new QPushButton(tr("Reboot"), this);
  reboot->setFixedSize(kReboot);
  reboot->setProperty(ConfigRecordBinder::kFormNameProperty, QStringLiteral("btnReboot"));
  reboot->setObjectName(QStringLiteral("NormalToolButton"));
  auto* ok = new QPushButton(tr("OK"), this);
  ok->setMinimumSize(kOk);
  ok->setProperty(ConfigRecordBinder::kFormNameProperty, QStringLiteral("btnOK"));
  ok->setObjectName(QStringLiteral("WhiteToolButton"));
  grid->addWidget(reboot, 0, 0, Qt::AlignLeft);
  grid->setRowStretch(1, 1);
  grid->addWidget(ok, 2, 1, Qt::AlignRight);
  grid->setColumnStretch(0, 1);
  connect(reboot, &QPushButton::clicked, this, &CCameraSystemWidget::on_btnReboot_clicked);
  connect(ok, &QPushButton::clicked, this, &CCameraSystemWidget::returnToMainPanel);
}

void CCameraSystemWidget::on_btnReboot_clicked() {
  static const char kReboot[] = "RebootDev";
  std::memset(m_command, 0, kSize);
  std::memcpy(m_command + kCommandAt, kReboot, sizeof kReboot);
  onSaveConfig();
}
