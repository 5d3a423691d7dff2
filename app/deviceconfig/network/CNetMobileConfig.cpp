/*
 * Puts the mobile service's switch and port on a tab and ties them to the device record. The
 * constructor makes the named widgets, then hands the static table to bindRecord as its last step.
 */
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
  table.groups = {
      BoundGroup::block(
          0,
          {
              BoundField::onOff("checkBoxEnableMobile", kEnable, 1),
              // A port the device holds outside the range is kept
              // unless edited; an emptied one is refused.
              BoundField::integer("lineEditHostPort", kPort, FieldKind::Int32).range(1, 65535, nullptr),
          })
          .enabledWhile("checkBoxEnableMobile")};
  table.minimumChanged = 2;
  return table;
}

CNetMobileConfig::CNetMobileConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetMobileConfig"));
  resize(534, 354);
  // m_record is null until here; its address is passed so that the base can point it at the page's
  // buffer.
  initConfigBuffer(kType, &m_record, kSize);

  NetworkPageForm form(this);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(6);
  grid->setContentsMargins(40, 40, 9, 9);
  grid->addWidget(form.named(new QCheckBox(tr("Enable"), this), "checkBoxEnableMobile"), 0, 0);
  grid->addWidget(form.label("label_2", tr("Port")), 1, 0);
  grid->addWidget(form.numberEdit("lineEditHostPort", 1, 65535), 1, 1);
  grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);

  // Must follow the widgets' creation, as the table refers to them by object name: renaming one
  // above means renaming it in recordTable() too.
  bindRecord(recordTable());
}
