#include "network/CNetMobileConfig.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "network/NetworkPageForm.h"

RecordTable CNetMobileConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.groups = {BoundGroup::block(
      0, {
             BoundField::onOff("checkBoxEnableMobile", kEnable, 1),
             // A port the device holds outside the range is kept
             // unless edited; an emptied one is refused.
             BoundField::integer("lineEditHostPort", kPort, FieldKind::Int32).range(1, 65535, nullptr),
         })};
  table.minimumChanged = 2;
  return table;
}

CNetMobileConfig::CNetMobileConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetMobileConfig"));
  resize(534, 354);
  initConfigBuffer(kType, &m_record, kSize);

  NetworkPageForm form(this);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(6);
  grid->setContentsMargins(40, 40, 9, 9);
  m_enable = form.named(new QCheckBox(tr("Enable"), this), "checkBoxEnableMobile");
  grid->addWidget(m_enable, 0, 0);
  grid->addWidget(form.label("label_2", tr("Port")), 1, 0);
  grid->addWidget(form.numberEdit("lineEditHostPort", 1, 65535), 1, 1);
  grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);

  bindRecord(recordTable());
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetMobileConfig::onstateChanged);
}

void CNetMobileConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  if (nType != kType) return;
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  // The port follows the switch after every record, changed state or not.
  if (holdsRecord() && nResult != 0) onstateChanged(m_enable->checkState());
}

void CNetMobileConfig::onstateChanged(int) {
  findChild<QLineEdit*>(QStringLiteral("lineEditHostPort"))->setEnabled(m_enable->isChecked());
}
