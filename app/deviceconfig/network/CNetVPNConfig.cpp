/*
 * Lays out a 212-byte record as a form in which byte 0 of the record, not a widget, decides
 * between a server given by address and one given by name. The table gates the editors on that
 * byte, and onUpdateConfig gives their captions the same treatment after each load. Rows that
 * follow the check box come from the base class's addTextRow; the others are built by a local
 * helper, and finish() gets the table once all rows exist.
 */
#include "network/CNetVPNConfig.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "binding/RecordBytes.h"
#include "framework/DeviceConfigLog.h"
#include "network/NetworkPageForm.h"

namespace {
constexpr int kEditWidth = 150;
// A gate on the mode byte: plain for the fields of name mode (byte not 0), inverted for the one
// used when the byte is 0.
FieldGate nameMode(bool inverted = false) {
  return FieldGate{FieldGate::RecordByte, CNetVPNConfig::kNameMode, inverted};
}
}  // namespace

// The fields lie end to end: the user name at 12 runs 64 bytes to the password at 76, that one to
// the address at 140, the server name from 144 to the port at 208, and 4 more bytes make 212.
// Changing kTextWidth therefore moves all that follows.
RecordTable CNetVPNConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.groups = {BoundGroup::block(
      0, {
             BoundField::onOff("checkBoxEnable", kEnable, 1),
             BoundField::account("lineEditUserName", kUserName, kTextWidth)
                 .fullWidthKeepingTail()
                 .enabledWhile("checkBoxEnable"),
             BoundField::secret("lineEditPassword", kPassword, kTextWidth)
                 .fullWidthKeepingTail()
                 .enabledWhile("checkBoxEnable"),
             BoundField::ipv4("lineEditHostIP", kHostIp).gated(nameMode(true)).enabledWhile("checkBoxEnable"),
             BoundField::text("lineEditServerName", kServerName, kTextWidth)
                 .fullWidthKeepingTail()
                 .gated(nameMode()),
             // The device's port of the named server: shown, saved as loaded.
             BoundField::integer("lineEditPort", kPort, FieldKind::Int32).readOnlyField().gated(nameMode()),
             BoundField::ipv4("lineEditIPAddress", kAddress).readOnlyField(),
         })};
  table.minimumChanged = 3;
  return table;
}

CNetVPNConfig::CNetVPNConfig(QWidget* parent) : CNetSwitchedPage(kType, kSize, "checkBoxEnable", parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetVPNConfig"));
  resize(629, 385);
  addTextRow("labelUserName", tr("UserName"), "lineEditUserName", kTextWidth);
  addTextRow("labelPassword", tr("Password"), "lineEditPassword", kTextWidth)
      ->setEchoMode(QLineEdit::Password);
  addTextRow("labelHostIP", tr("IP"), "lineEditHostIP", 15);
  // Looked up by name because the value addTextRow returns is the editor. onUpdateConfig uses this
  // pointer without a null check, so the name must stay the one passed above.
  m_hostIpLabel = findChild<QLabel*>(QStringLiteral("labelHostIP"));
  // Rows that do not follow the switch.
  NetworkPageForm form(this);
  const auto fixedRow = [&](const char* label, const QString& caption, const char* name, int maxLength) {
    auto* edit = form.named(new QLineEdit(this), name);
    edit->setMaxLength(maxLength);
    edit->setMaximumWidth(kEditWidth);
    // Read before either widget is added, so that label and editor share one new row; adding the
    // label first would raise the count.
    const int row = grid()->rowCount();
    QLabel* shown = form.label(label, caption);
    grid()->addWidget(shown, row, 0);
    grid()->addWidget(edit, row, 1);
    return shown;
  };
  m_serverLabel = fixedRow("labelServerName", tr("ServerName"), "lineEditServerName", kTextWidth);
  fixedRow("labelIPAddress", tr("Address"), "lineEditIPAddress", 15);
  m_portLabel = fixedRow("labelPort", tr("Port"), "lineEditPort", 5);
  finish(recordTable());
}

void CNetVPNConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  if (nType != kType) return;
  qCDebug(lcDeviceConfig) << "update NetVPNConfig";
  CNetSwitchedPage::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  // Read after the base call, so that the byte is the loaded record's. The table names only
  // editors, so without these lines a caption would stay beside a gated field.
  const bool byName = RecordBytes::readInt(record(), kSize, kNameMode, 1, false) != 0;
  m_hostIpLabel->setVisible(!byName);
  m_serverLabel->setVisible(byName);
  m_portLabel->setVisible(byName);
}
