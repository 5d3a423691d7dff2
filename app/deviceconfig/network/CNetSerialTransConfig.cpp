#include "network/CNetSerialTransConfig.h"

#include <QComboBox>
#include <QLineEdit>
#include <climits>

#include "network/NetworkPageForm.h"

RecordTable CNetSerialTransConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  // The device reads the server text full width; an empty port is 0.
  table.groups = {
      BoundGroup::block(
          0,
          {
              BoundField::onOff("checkBoxEnable", kEnable, 1),
              BoundField::combo("comboBoxFunc", kSerialPort),
              BoundField::combo("comboBoxType", kProtocol),
              BoundField::text("lineEditName", kServer, kServerWidth).fullWidth(),
              BoundField::integer("lineEditPort", kPort, FieldKind::Int32).range(INT_MIN, INT_MAX, nullptr),
          })
          .enabledWhile("checkBoxEnable")};
  table.minimumChanged = 5;
  return table;
}

CNetSerialTransConfig::CNetSerialTransConfig(QWidget* parent)
    : CNetSwitchedPage(kType, kSize, "checkBoxEnable", parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetSerialTransConfig"));
  resize(433, 352);
  NetworkPageForm form(this);
  auto* ports = form.named(new QComboBox(this), "comboBoxFunc");
  ports->addItems({tr("RS485"), tr("RS232")});
  addRow("label", tr("TransFunction"), ports)->setFixedWidth(80);
  auto* protocols = form.named(new QComboBox(this), "comboBoxType");
  protocols->addItems({tr("TCP"), tr("UDP")});
  addRow("label_2", tr("Prototype"), protocols)->setFixedWidth(80);
  addTextRow("label_3", tr("ServerName"), "lineEditName", kServerWidth)->setFixedWidth(140);
  addNumberRow("label_4", tr("HostPort"), "lineEditPort", 1, 65535)->setFixedWidth(80);
  finish(recordTable());
}
