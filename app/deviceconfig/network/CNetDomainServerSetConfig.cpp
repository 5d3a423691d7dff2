#include "network/CNetDomainServerSetConfig.h"

#include <QLineEdit>
#include <climits>

RecordTable CNetDomainServerSetConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  // Texts may fill their fields; an unchanged password is never rewritten.
  table.groups = {
      BoundGroup::block(0,
                        {
                            BoundField::onOff("checkBoxEnable", kEnable, 1),
                            BoundField::text("lineEditServerName", kServerName, kNameWidth).fullWidth(),
                            BoundField::integer("lineEditHostPort", kServerPort, FieldKind::Int32)
                                .range(INT_MIN, INT_MAX, nullptr),
                            BoundField::account("lineEditUserName", kUserName, kNameWidth).fullWidth(),
                            BoundField::secret("lineEditPassword", kPassword, kPasswordWidth).fullWidth(),
                        })
          .enabledWhile("checkBoxEnable")
          .alsoRuling({"lineEdit_3"})};
  table.minimumChanged = 5;
  return table;
}

CNetDomainServerSetConfig::CNetDomainServerSetConfig(QWidget* parent)
    : CNetSwitchedPage(kType, kSize, "checkBoxEnable", parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetDomainServerSetConfig"));
  resize(690, 434);
  addTextRow("labelServerName", tr("Server Name"), "lineEditServerName", kNameWidth);
  // Empty is port 0, as the device takes it.
  addNumberRow("labelHostPort", tr("Server Port"), "lineEditHostPort", INT_MIN, INT_MAX);
  // No record field holds the heartbeat: the edit is the operator's alone.
  addTextRow("labelHeart", tr("Heart"), "lineEdit_3", kNameWidth);
  addTextRow("labelUserName", tr("UserName"), "lineEditUserName", kNameWidth);
  addTextRow("labelPassword", tr("Password"), "lineEditPassword", kPasswordWidth)
      ->setEchoMode(QLineEdit::Password);
  finish(recordTable());
}
