/*
 * Builds the dial-up tab on the switched page base, with checkBoxEnable as its switch. The
 * constructor adds the user name and password rows, places the address by hand, and calls finish
 * with the record table at the end, when the widgets the table names exist.
 */
#include "network/CNetPPOEConfig.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "network/NetworkPageForm.h"
#include "widgets/editors/CMyIpAddrEdit.h"

RecordTable CNetPPOEConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  // The device reads the names full width; the address is the dial-up's own.
  table.groups = {
      BoundGroup::block(0,
                        {
                            BoundField::onOff("checkBoxEnable", kEnable, 1),
                            BoundField::account("lineEditUserName", kUserName, kTextWidth).fullWidth(),
                            BoundField::secret("lineEditPassword", kPassword, kTextWidth).fullWidth(),
                            BoundField::ipv4("lineEditIP", kAddress).readOnlyField(),
                        })
          .enabledWhile("checkBoxEnable")};
  // Three of the four fields can be edited; the address is read-only.
  table.minimumChanged = 3;
  return table;
}

CNetPPOEConfig::CNetPPOEConfig(QWidget* parent) : CNetSwitchedPage(kType, kSize, "checkBoxEnable", parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetPPOEConfig"));
  resize(400, 300);
  addTextRow("labelUserName", tr("UserName"), "lineEditUserName", kTextWidth)->setMinimumWidth(150);
  QLineEdit* password = addTextRow("labelPassword", tr("Password"), "lineEditPassword", kTextWidth);
  password->setMinimumWidth(150);
  // Masks the password on screen only; text() still returns what was typed.
  password->setEchoMode(QLineEdit::Password);
  NetworkPageForm form(this);
  auto* address = form.named(new CMyIpAddrEdit(this), "lineEditIP");
  address->setMinimumHeight(20);
  address->setFixedWidth(150);
  // Read after the text rows are added, so the address goes below them.
  const int row = grid()->rowCount();
  grid()->addWidget(form.label("labelIP", tr("IP")), row, 0);
  grid()->addWidget(address, row, 1);
  finish(recordTable());
}
