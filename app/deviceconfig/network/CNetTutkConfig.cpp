#include "network/CNetTutkConfig.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "binding/RecordBytes.h"
#include "network/NetworkPageForm.h"

RecordTable CNetTutkConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  // The UID is the device's: read within its 320 bytes, never written.
  table.groups = {
      BoundGroup::block(0, {BoundField::onOff("checkBoxEnable", kEnable, 4),
                            BoundField::text("lineEditTUTKUUID", kUid, kUidWidth).readOnlyField()})};
  return table;
}

CNetTutkConfig::CNetTutkConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetTutkConfig"));
  resize(564, 341);
  initConfigBuffer(kType, &m_record, kSize);
  NetworkPageForm form(this);
  auto* outer = new QGridLayout(this);
  outer->setSpacing(10);
  outer->setContentsMargins(20, 20, 20, 20);
  auto* grid = new QGridLayout;
  grid->setSpacing(15);
  outer->addLayout(grid, 0, 0);
  QLabel* enableLabel = form.label("labelEnable", tr("Enable"));
  auto* enable = form.named(new QCheckBox(this), "checkBoxEnable");
  enable->setMinimumHeight(25);
  grid->addWidget(enableLabel, 0, 0);
  grid->addWidget(enable, 0, 1);
  enableLabel->hide();
  enable->hide();
  auto* uid = form.named(new QLineEdit(this), "lineEditTUTKUUID");
  uid->setMinimumSize(200, 25);
  uid->setReadOnly(true);
  grid->addWidget(form.label("labelTUTKUUID", tr("UID")), 1, 0);
  grid->addWidget(uid, 1, 1);
  outer->addItem(new QSpacerItem(240, 55, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
  outer->addItem(new QSpacerItem(20, 221, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
  bindRecord(recordTable());
}

void CNetTutkConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  if (nType != kType) return;
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  // The switch is carried, never offered.
  if (auto* enable = findChild<QCheckBox*>(QStringLiteral("checkBoxEnable"))) enable->hide();
}

bool CNetTutkConfig::completeRecord(char* record, int size) {
  // Any value but 0 is on, and goes back as 1.
  const bool on = RecordBytes::readInt(record, size, kEnable, 4, true) != 0;
  RecordBytes::writeInt(record, size, kEnable, 4, on ? 1 : 0);
  return true;
}

QVector<QWidget*> CNetTutkConfig::roundTripEdit(QWidget* page) {
  auto* enable = page->findChild<QCheckBox*>(QStringLiteral("checkBoxEnable"));
  if (!enable) return {};
  enable->setChecked(!enable->isChecked());
  return {enable};
}
