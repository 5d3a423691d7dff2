#include "network/CNetDASConfig.h"

#include <QLineEdit>

RecordTable CNetDASConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  // One text codec both ways: an unchanged password is never rewritten, and
  // a changed one reads back as typed. Empty port is 0.
  table.groups = {
      BoundGroup::block(0,
                        {
                            BoundField::onOff("checkBoxEnable", kEnable, 1),
                            BoundField::text("lineEditSerialNO", kSerialNumber, kTextWidth),
                            BoundField::text("lineEditServerAddr", kServerAddress, kTextWidth),
                            BoundField::integer("lineEditServerPort", kServerPort, FieldKind::Int32)
                                .range(0, 65535, nullptr),
                            BoundField::account("lineEditUserName", kUserName, kTextWidth),
                            BoundField::secret("lineEditPassword", kPassword, kTextWidth),
                        })
          .enabledWhile("checkBoxEnable")};
  table.minimumChanged = 6;
  return table;
}

CNetDASConfig::CNetDASConfig(QWidget* parent) : CNetSwitchedPage(kType, kSize, "checkBoxEnable", parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetDASConfig"));
  setWindowTitle(tr("CNetDASConfig"));
  resize(400, 300);
  // The edits hold what fits a field with its terminator: nothing is cut silently.
  addTextRow("label", tr("SerialNO"), "lineEditSerialNO", kTextWidth - 1);
  addTextRow("label_2", tr("Server Address"), "lineEditServerAddr", kTextWidth - 1);
  addNumberRow("label_3", tr("Server Port"), "lineEditServerPort", 0, 65535);
  addTextRow("label_4", tr("UserName"), "lineEditUserName", kTextWidth - 1);
  addTextRow("label_5", tr("Password"), "lineEditPassword", kTextWidth - 1)->setEchoMode(QLineEdit::Password);
  finish(recordTable());
}
