#include "TestKindsPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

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
// The device's serial functions: the chosen name at 0, a count, the names.
constexpr int kFunction = 0;
constexpr int kFunctionCount = 104;
constexpr int kFunctions = 108;
constexpr int kFunctionBytes = 32;
constexpr int kFunctionRoom = 100;
// Names in a table: a count, then entries of a name.
constexpr int kNamesCountAt = 1200;
constexpr int kNameBytes = 16;
constexpr int kNameRoom = 6;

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
  add(new QComboBox, "comboFunction");
  add(new QTableWidget, "tableNames");
  add(new QLineEdit, "editTableName");
  add(new QPushButton(QStringLiteral("Add")), "btnAddName");
  add(new QPushButton(QStringLiteral("Delete")), "btnDeleteName");
  add(new QPushButton(QStringLiteral("Apply")), "btnApply");
  connect(findChild<QPushButton*>(QStringLiteral("btnApply")), &QPushButton::clicked, this,
          &TestKindsPage::onSaveConfig);
  RecordItemList functions;
  functions.countAt = kFunctionCount;
  functions.firstAt = kFunctions;
  functions.stride = kFunctionBytes;
  functions.capacity = kFunctionRoom;
  functions.shownAs = &TestKindsPage::shownFunction;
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
      BoundGroup::block(
          0, {BoundField::integer("spinPortA", kPortA, FieldKind::Int32),
              BoundField::integer("spinPortB", kPortB, FieldKind::Int32),
              BoundField::comboText("comboFunction", kFunction, kFunctionBytes).listedIn(functions)}),
      BoundGroup::entryList({"tableNames", "btnAddName", "btnDeleteName", "The list is full"}, kNamesCountAt,
                            kNamesCountAt + 4, kNameBytes, kNameRoom,
                            {BoundField::text("editTableName", 0, kNameBytes)}),
  };
  table.minimumChanged = 4;
  bindRecord(table);
}

QString TestKindsPage::shownFunction(const QString& name) {
  return name == QLatin1String("Transparent") ? QStringLiteral("Serial Passthrough") : QString();
}

bool TestKindsPage::completeRecord(char* record, int size) {
  // The function stored is one the device listed, never the text shown for it.
  const QString function = RecordBytes::readText(record, size, kFunction, kFunctionBytes);
  const int count = int(RecordBytes::readInt(record, size, kFunctionCount, 4, true));
  bool listed = false;
  for (int i = 0; i < std::clamp(count, 0, kFunctionRoom); ++i)
    listed = listed ||
             RecordBytes::readText(record, size, kFunctions + i * kFunctionBytes, kFunctionBytes) == function;
  if (!listed) {
    reportProblem(QStringLiteral("comboFunction"), QStringLiteral("Unlisted function ") + function);
    return false;
  }
  if (RecordBytes::readInt(record, size, kPortA, 4, true) !=
      RecordBytes::readInt(record, size, kPortB, 4, true))
    return true;
  reportProblem(QStringLiteral("spinPortB"), QStringLiteral("Port Conflict"));
  return false;
}

QVector<QWidget*> TestKindsPage::roundTripEdit(QWidget* page) {
  auto* a = page->findChild<QSpinBox*>(QStringLiteral("spinPortA"));
  auto* b = page->findChild<QSpinBox*>(QStringLiteral("spinPortB"));
  auto* function = page->findChild<QComboBox*>(QStringLiteral("comboFunction"));
  if (!a || !b || !function) return {};
  const int base = a->value() == 8000 ? 9000 : 8000;
  a->setValue(base);
  b->setValue(base + 1);
  // The renamed function is stored by its listed name on one profile, and
  // left for another on the next.
  const int renamed = function->findText(shownFunction(QStringLiteral("Transparent")));
  if (renamed < 0) return {};
  function->setCurrentIndex(function->currentIndex() == renamed ? 0 : renamed);
  return {a, b, function};
}
