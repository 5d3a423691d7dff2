/*
 * Edits the RTSP switch and port inside the larger network settings record. The port is looked
 * after twice: onPortChanged mends the text while the operator moves through the field, and
 * completeRecord checks the finished record for a port conflict before the save may go on.
 */
#include "network/CNetRTSPConfig.h"

#include <QCheckBox>
#include <QDebug>
#include <QLineEdit>

#include "network/NetPortCheck.h"
#include "network/NetworkPageForm.h"

RecordTable CNetRTSPConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.groups = {
      BoundGroup::block(
          0,
          {
              BoundField::onOff("checkBoxEnable", kEnable, 1),
              BoundField::integer("lineEditPort", kPort, FieldKind::Int32).range(1, 65535, nullptr),
          })
          .enabledWhile("checkBoxEnable")};
  table.minimumChanged = 2;
  return table;
}

CNetRTSPConfig::CNetRTSPConfig(QWidget* parent) : CNetSwitchedPage(kType, kSize, "checkBoxEnable", parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetRTSPConfig"));
  resize(400, 300);
  // The record has no RTP switch: never offered.
  NetworkPageForm(this).named(new QCheckBox(tr("RTP"), this), "checkBoxEnableRTP")->hide();
  QLineEdit* port = addNumberRow("labelPort", tr("Port"), "lineEditPort", 1, 65535);
  port->setMinimumWidth(100);
  connect(port, &QLineEdit::cursorPositionChanged, this, &CNetRTSPConfig::onPortChanged);
  finish(recordTable());
}

void CNetRTSPConfig::onPortChanged(int, int) {
  auto* port = findChild<QLineEdit*>(QStringLiteral("lineEditPort"));
  if (!port) return;
  // A null result means there is nothing to mend, so the text is left alone. Setting it without
  // that test could move the cursor and bring this slot up again.
  const QString fixed = NetPortCheck::fixedPort(port->text());
  if (!fixed.isNull()) port->setText(fixed);
}

// An empty conflict text lets the save go; otherwise the text is reported against the port edit
// and false stops the save.
bool CNetRTSPConfig::completeRecord(char* record, int size) {
  // The other ports as this tab read them, not the TCP/IP tab's edits.
  const QString ports = NetPortCheck::conflict(record, size);
  if (ports.isEmpty()) return true;
  reportProblem(QStringLiteral("lineEditPort"), ports);
  return false;
}
