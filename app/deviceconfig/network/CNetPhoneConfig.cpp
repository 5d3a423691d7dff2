/*
 * Extends the shared phone number page with one row of its own, the send count, and one matching
 * field in the table.
 */
#include "network/CNetPhoneConfig.h"

#include <climits>

RecordTable CNetPhoneConfig::recordTable() {
  QVector<BoundField> fields = numberFields();
  // Empty is 0 times.
  fields << BoundField::integer("lineEditSendTimes", kSendTimes, FieldKind::Int32).range(0, INT_MAX, nullptr);
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.groups = {BoundGroup::block(0, fields).enabledWhile("checkBoxEnable")};
  table.minimumChanged = 5;
  return table;
}

CNetPhoneConfig::CNetPhoneConfig(QWidget* parent) : CNetPhoneNumbersPage(kType, kSize, parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetPhoneConfig"));
  resize(600, 342);
  // These limits repeat the range in recordTable(); change both together.
  addNumberRow("labelSendTimes", tr("SendTimes"), "lineEditSendTimes", 0, INT_MAX);
  finish(recordTable());
}
