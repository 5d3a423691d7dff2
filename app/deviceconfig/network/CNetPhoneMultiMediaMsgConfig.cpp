/*
 * Adds the gateway's and the message centre's domain and port to the shared phone number page. The
 * table takes the base's fields first and appends four more, and the constructor adds four rows
 * under the same names before finish is called.
 */
#include "network/CNetPhoneMultiMediaMsgConfig.h"

RecordTable CNetPhoneMultiMediaMsgConfig::recordTable() {
  // The added fields follow the phone numbers closely: the gateway domain fills bytes 49 to 91
  // with its port at 92, and the centre domain fills 96 to 135 with its port at 136.
  QVector<BoundField> fields = numberFields();
  // Empty ports are 0.
  fields
      << BoundField::text("lineEditGateWayDomain", kGatewayDomain, kGatewayDomainWidth).fullWidth()
      << BoundField::integer("lineEditGateWayPort", kGatewayPort, FieldKind::Int32).range(0, 65535, nullptr)
      << BoundField::text("lineEditMmscDomain", kCentreDomain, kCentreDomainWidth).fullWidth()
      << BoundField::integer("lineEditMmscPort", kCentrePort, FieldKind::Int32).range(0, 65535, nullptr);
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.groups = {BoundGroup::block(0, fields).enabledWhile("checkBoxEnable")};
  table.minimumChanged = 8;
  return table;
}

CNetPhoneMultiMediaMsgConfig::CNetPhoneMultiMediaMsgConfig(QWidget* parent)
    : CNetPhoneNumbersPage(kType, kSize, parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetPhoneMultiMediaMsgConfig"));
  resize(527, 416);
  // The edits hold no more than their fields: a longer text is never cut silently.
  addTextRow("labelGateWayDomain", tr("GateWayDomain"), "lineEditGateWayDomain", kGatewayDomainWidth);
  addNumberRow("labelGateWayPort", tr("GateWayPort"), "lineEditGateWayPort", 0, 65535);
  addTextRow("labelMmscDomain", tr("MmscDomain"), "lineEditMmscDomain", kCentreDomainWidth);
  addNumberRow("labelMmscPort", tr("MmscPort"), "lineEditMmscPort", 0, 65535);
  finish(recordTable());
}
