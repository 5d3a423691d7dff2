#include "network/CNetKeyBoardConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <climits>

#include "network/NetworkPageForm.h"

namespace {
constexpr int kComboMaximumWidth = 150;
}  // namespace

RecordTable CNetKeyBoardConfig::recordTable() {
  RecordItemList transfers;
  transfers.countAt = kTransferProtocolCount;
  transfers.firstAt = kTransferProtocols;
  transfers.stride = kNameWidth;
  transfers.capacity = kListCapacity;
  RecordItemList protocols = transfers;
  protocols.countAt = kProtocolCount;
  protocols.firstAt = kProtocols;
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.groups = {
      BoundGroup::block(
          0,
          {
              BoundField::onOff("checkBox", kEnable, 1),
              // A listed name longer than six characters is not offered: it
              // would run into the port.
              BoundField::comboText("comboBoxTransferPro", kTransferProtocol, kTransferProtocolWidth)
                  .listedIn(transfers),
              BoundField::integer("lineEditHostPort", kPort, FieldKind::Int32).range(0, 65535, nullptr),
              BoundField::comboText("comboBoxProtocol", kProtocol, kNameWidth).listedIn(protocols),
              BoundField::integer("lineEditAddress", kAddress, FieldKind::Int32),
          })
          .enabledWhile("checkBox")};
  table.minimumChanged = 4;
  return table;
}

CNetKeyBoardConfig::CNetKeyBoardConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetKeyBoardConfig"));
  resize(533, 308);
  initConfigBuffer(kType, &m_record, kSize);

  NetworkPageForm form(this);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(6);
  grid->setContentsMargins(40, 40, 9, 9);
  grid->addWidget(form.named(new QCheckBox(tr("Enable"), this), "checkBox"), 0, 0);
  auto combo = [&](const char* name) {
    auto* box = form.named(new QComboBox(this), name);
    box->setMaximumWidth(kComboMaximumWidth);
    box->setMinimumWidth(kComboMaximumWidth);
    return box;
  };
  grid->addWidget(form.label("labelTransferPro", tr("TransferPro")), 1, 0);
  grid->addWidget(combo("comboBoxTransferPro"), 1, 1);
  grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
  grid->addWidget(form.label("labelHostPort", tr("Port")), 2, 0);
  grid->addWidget(form.numberEdit("lineEditHostPort", 0, 65535), 2, 1);
  grid->addWidget(form.label("labelProtocol", tr("Protocol")), 3, 0);
  grid->addWidget(combo("comboBoxProtocol"), 3, 1);
  grid->addWidget(form.label("labelAddress", tr("Address")), 4, 0);
  grid->addWidget(form.numberEdit("lineEditAddress", INT_MIN, INT_MAX), 4, 1);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 1);

  bindRecord(recordTable());
}
