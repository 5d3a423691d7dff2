#include "network/CNetGodEyeConfig.h"

#include <QGridLayout>
#include <QLabel>
#include <climits>

#include "network/NetworkPageForm.h"

RecordTable CNetGodEyeConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  // Each address stays inside its own field, so it never reaches the port
  // after it; empty ports are 0.
  table.groups = {
      BoundGroup::block(
          0,
          {
              BoundField::onOff("checkBoxEnable", kEnable, 1),
              BoundField::text("lineEditMainAddress", kMainAddress, kMainAddressWidth),
              BoundField::integer("lineEditMainPort", kMainPort, FieldKind::Int32)
                  .range(INT_MIN, INT_MAX, nullptr),
              BoundField::text("lineEditExtraAddress", kExtraAddress, kExtraAddressWidth).fullWidth(),
              BoundField::integer("lineEditExtraPort", kExtraPort, FieldKind::Int32)
                  .range(INT_MIN, INT_MAX, nullptr),
          })
          .enabledWhile("checkBoxEnable")};
  table.minimumChanged = 5;
  return table;
}

CNetGodEyeConfig::CNetGodEyeConfig(QWidget* parent)
    : CNetSwitchedPage(kType, kSize, "checkBoxEnable", parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetGodEyeConfig"));
  resize(610, 340);
  // Each row with its tip beside it, as the form gives the texts.
  const auto tip = [this](const char* name, const QString& text) {
    grid()->addWidget(NetworkPageForm(this).label(name, text), grid()->rowCount() - 1, 2);
  };
  addTextRow("labelMainAddress", tr("MainAddress"), "lineEditMainAddress", kAddressCharacters);
  tip("labelMainAddressTips", tr("AddressTips"));
  addNumberRow("labelMainPort", tr("MainPort"), "lineEditMainPort", INT_MIN, INT_MAX);
  tip("labelMainPortTips", tr("PortTips"));
  addTextRow("labelExtraAddress", tr("ExtraAddress"), "lineEditExtraAddress", kAddressCharacters);
  tip("labelExtraAddressTips", tr("AddressTips"));
  addNumberRow("labelExtraPort", tr("ExtraPort"), "lineEditExtraPort", INT_MIN, INT_MAX);
  tip("labelExtraPortTips", tr("PortTips"));
  finish(recordTable());
}
