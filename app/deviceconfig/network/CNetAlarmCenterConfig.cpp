#include "network/CNetAlarmCenterConfig.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "network/NetworkPageForm.h"

namespace {
// A dotted IPv4 address of four parts 0-255; partial input passes while typed.
const QRegularExpression& dottedAddress() {
  static const QRegularExpression expression(
      QStringLiteral(R"(^((25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)\.){3}(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)$)"));
  return expression;
}
}  // namespace

CNetAlarmCenterConfig::CNetAlarmCenterConfig(QWidget* parent)
    : CNetEntryPage(kType, kSize, {kEntries, kEntrySize, kProtocolName, kProtocolNameWidth, "NONE"},
                    "comboBoxProtoType", "checkBoxEnableAlarmCenter", parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetAlarmCenterConfig"));
  setWindowTitle(QStringLiteral("CNetAlarmCenterConfig"));
  resize(538, 356);
  NetworkPageForm form(this);
  grid()->addWidget(form.label("labelProtoType", tr("Type")), 0, 0);
  auto* server = form.named(new QLineEdit(this), "lineEditServerName");
  server->setValidator(new QRegularExpressionValidator(dottedAddress(), server));
  server->setMaxLength(15);
  addRow(2, "labelServerName", tr("Server Address"), server);
  addRow(3, "labelFtpHostPort", tr("Server Port"), form.numberEdit("lineEditFtpHostPort", 1, 65535));
  auto* alarms = form.named(new QCheckBox(tr("Alarm Report"), this), "checkBoxEnableAlarmReport");
  auto* logs = form.named(new QCheckBox(tr("Log Report"), this), "checkBoxEnableLogReport");
  grid()->addWidget(alarms, 5, 0);
  grid()->addWidget(logs, 6, 0);
  grid()->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 1);

  RecordTable table;
  table.type = kType;
  table.size = kSize;
  // A server the device names by host is kept unless typed over; an empty port is 0.
  table.groups = {entryGroup({
      BoundField::onOff("checkBoxEnableAlarmCenter", kEnable, 1),
      BoundField::hostText("lineEditServerName", kServerAddress, kServerAddressWidth),
      BoundField::integer("lineEditFtpHostPort", kServerPort, FieldKind::Int32).range(0, 65535, nullptr),
      BoundField::onOff("checkBoxEnableAlarmReport", kAlarmReport, 1),
      BoundField::onOff("checkBoxEnableLogReport", kLogReport, 1),
  })};
  table.minimumChanged = 5;
  bindRecord(table);
}
