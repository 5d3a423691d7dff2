#include "network/CNetJorixCloudConfig.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "binding/RecordBytes.h"
#include "network/NetworkPageForm.h"

namespace {
// The device's "no MTU" (a negative word) is sent as 0 (completeRecord):
// the field shows that 0, not a value the save would not send.
int64_t shownMtu(int64_t stored) { return stored < 0 ? 0 : stored; }
int64_t storedMtu(int64_t shown) { return shown; }
}  // namespace

RecordTable CNetJorixCloudConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  // Empty is an MTU of 0, as the device takes it.
  table.groups = {BoundGroup::block(0,
                                    {
                                        BoundField::onOff("checkBoxEnabe", kEnable, 1),
                                        BoundField::integer("lineEditMTU", kMtu, FieldKind::Int32)
                                            .range(0, 65535, nullptr)
                                            .converted(&shownMtu, &storedMtu),
                                    })
                      .enabledWhile("checkBoxEnabe")};
  table.minimumChanged = 2;
  return table;
}

CNetJorixCloudConfig::CNetJorixCloudConfig(QWidget* parent)
    : CNetSwitchedPage(kType, kSize, "checkBoxEnabe", parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetJorixCloudConfig"));
  resize(785, 564);
  QLineEdit* mtu = addNumberRow("label", tr("MTU"), "lineEditMTU", 0, 65535);
  mtu->setMinimumWidth(150);
  grid()->addWidget(NetworkPageForm(this).label("label_2", tr("Bytes")), grid()->rowCount() - 1, 2);
  finish(recordTable());
}

bool CNetJorixCloudConfig::completeRecord(char* record, int size) {
  // The device's "no MTU" is saved as 0, as an unsigned MTU holds it.
  if (RecordBytes::readInt(record, size, kMtu, 4, true) < 0) RecordBytes::writeInt(record, size, kMtu, 4, 0);
  return true;
}
