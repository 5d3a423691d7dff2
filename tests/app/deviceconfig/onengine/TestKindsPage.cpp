#include "TestKindsPage.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "binding/RecordBytes.h"
#include "framework/DeviceConfigContext.h"
#include "widgets/editors/CMyIpAddrEdit.h"

namespace {
constexpr int kChannelBlock = 1024;
constexpr int kChannelStride = 16;
constexpr int kSlotsAt = 2048;
constexpr int kEventsAt = 2560;
constexpr int kEventStride = 16;
constexpr int kPortA = 3000;
constexpr int kPortB = 3004;

int channelBlock(const DeviceConfigContext& context, int) {
  return context.channel < 0 ? -1 : kChannelBlock + kChannelStride * context.channel;
}
}  // namespace

TestKindsPage::TestKindsPage(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("TestKindsPage"));
  initConfigBuffer(kType, &m_record, kSize);
  auto* layout = new QVBoxLayout(this);
  auto add = [&](auto* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    layout->addWidget(w);
    return w;
  };
  add(new QSpinBox, "spinChannelLevel")->setRange(0, 100);
  add(new QListWidget, "listAddresses");
  add(new CMyIpAddrEdit, "editAddress");
  add(new QPushButton(QStringLiteral("Add")), "btnAddAddress");
  add(new QPushButton(QStringLiteral("Delete")), "btnDeleteAddress");
  add(new QComboBox, "comboEvent")->addItems({"Disk Full", "IP Conflict", "Network Abort"});
  add(new QSpinBox, "spinThreshold")->setRange(1, 99);
  add(new QSpinBox, "spinPortA")->setRange(1, 65535);
  add(new QSpinBox, "spinPortB")->setRange(1, 65535);
  add(new QPushButton(QStringLiteral("Apply")), "btnApply");
  connect(findChild<QPushButton*>(QStringLiteral("btnApply")), &QPushButton::clicked, this,
          &TestKindsPage::onSaveConfig);
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.perChannel = true;
  table.groups = {
      BoundGroup::block(
          0, {BoundField::integer("spinChannelLevel", 0, FieldKind::Int32).range(0, 100, "Bad level")})
          .movingWith(channelBlock),
      BoundGroup::entryList({"listAddresses", "btnAddAddress", "btnDeleteAddress", "The list is full"}, -1,
                            kSlotsAt, 4, kSlots, {BoundField::ipv4("editAddress", 0)}),
      BoundGroup::selectorEntries(
          "comboEvent", kEventsAt, kEventStride, 3,
          {BoundField::integer("spinThreshold", 4, FieldKind::Int32).range(1, 99, "Bad")})
          .droppingEditOnSwitch(),
      BoundGroup::block(0, {BoundField::integer("spinPortA", kPortA, FieldKind::Int32),
                            BoundField::integer("spinPortB", kPortB, FieldKind::Int32)}),
  };
  table.minimumChanged = 4;
  bindRecord(table);
}

bool TestKindsPage::completeRecord(char* record, int size) {
  if (RecordBytes::readInt(record, size, kPortA, 4, true) !=
      RecordBytes::readInt(record, size, kPortB, 4, true))
    return true;
  reportProblem(QStringLiteral("spinPortB"), QStringLiteral("Port Conflict"));
  return false;
}

QVector<QWidget*> TestKindsPage::editPorts(QWidget* page) {
  auto* a = page->findChild<QSpinBox*>(QStringLiteral("spinPortA"));
  auto* b = page->findChild<QSpinBox*>(QStringLiteral("spinPortB"));
  if (!a || !b) return {};
  const int base = a->value() == 8000 ? 9000 : 8000;
  a->setValue(base);
  b->setValue(base + 1);
  return {a, b};
}
