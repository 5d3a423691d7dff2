// The kinds of the page table's rows on small synthetic pages built from
// their rows as the dialog builds them: a read-only row shows its record
// and never writes it; a list row's adds and deletes go out in one save; an
// action row's page loads nothing and sends its command.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "framework/CConfigPageBase.h"
#include "framework/ConfigPageTable.h"

namespace configtest {
namespace {

// A delay (int32) at 0; a list counted at 4 of up to 3 hosts of 12 bytes at
// 8: a name (8 bytes) and a port (int32).
constexpr int kType = 901;
constexpr int kBytes = 44;

class HostsPage : public CConfigPageBase {
 public:
  explicit HostsPage(QWidget* parent) : CConfigPageBase(parent) {
    initConfigBuffer(kType, &m_record, kBytes);
    auto* layout = new QVBoxLayout(this);
    auto add = [&](auto* w, const char* name) {
      w->setObjectName(QLatin1String(name));
      layout->addWidget(w);
      return w;
    };
    delay = add(new QSpinBox, "spinDelay");
    delay->setRange(0, 100000);
    view = add(new QListWidget, "listHosts");
    name = add(new QLineEdit, "editHost");
    port = add(new QSpinBox, "spinPort");
    port->setRange(0, 100000);
    addButton = add(new QPushButton(QStringLiteral("Add")), "btnAdd");
    deleteButton = add(new QPushButton(QStringLiteral("Delete")), "btnDelete");
    RecordTable table;
    table.type = kType;
    table.size = kBytes;
    table.groups = {
        BoundGroup::block(0, {BoundField::integer("spinDelay", 0, FieldKind::Int32)}),
        BoundGroup::entryList(
            {"listHosts", "btnAdd", "btnDelete", nullptr}, 4, 8, 12, 3,
            {BoundField::text("editHost", 0, 8), BoundField::integer("spinPort", 8, FieldKind::Int32)}),
    };
    bindRecord(table);
  }
  // A rule of the page's own that enables its fields after the base loaded
  // them, as pages do.
  void onUpdateConfig(int nType, long device, int channel, char* config, int result) override {
    CConfigPageBase::onUpdateConfig(nType, device, channel, config, result);
    for (QWidget* w : findChildren<QWidget*>()) w->setEnabled(true);
  }
  char* m_record = nullptr;
  QSpinBox* delay;
  QListWidget* view;
  QLineEdit* name;
  QSpinBox* port;
  QPushButton* addButton;
  QPushButton* deleteButton;
};

ConfigPageRow hostsRow(ConfigPageRow::Kind kind) {
  ConfigPageRow row = pageRow<HostsPage>(1001, "Hosts", kType, kBytes);
  row.kind = kind;
  return row;
}

// Delay 30, two hosts.
QByteArray hostsRecord() {
  QByteArray record = randomBytes(kBytes, 11);
  RecordBytes::writeInt(record.data(), kBytes, 0, 4, 30);
  RecordBytes::writeInt(record.data(), kBytes, 4, 4, 2);
  const char* names[] = {"Gate", "Yard"};
  for (int i = 0; i < 2; ++i) {
    RecordBytes::writeText(record.data(), kBytes, 8 + 12 * i, 8, QString::fromLatin1(names[i]));
    RecordBytes::writeInt(record.data(), kBytes, 8 + 12 * i + 8, 4, 100 + i);
  }
  return record;
}

class ConfigRowKindsTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 4);
    bind(7, 1);
  }
  // The row's page, shown, with the record loaded.
  std::unique_ptr<HostsPage> loadedPage(ConfigPageRow::Kind kind) {
    std::unique_ptr<HostsPage> page(static_cast<HostsPage*>(buildConfigPage(hostsRow(kind), nullptr)));
    page->show();
    answer(kType, hostsRecord());
    return page;
  }
};

TEST_F(ConfigRowKindsTest, AReadOnlyRowShowsItsRecordAndNeverWritesIt) {
  std::unique_ptr<HostsPage> page = loadedPage(ConfigPageRow::ReadOnly);
  EXPECT_EQ(page->rowKind(), ConfigPageRow::ReadOnly);
  EXPECT_TRUE(page->isEnabled());
  EXPECT_EQ(page->delay->value(), 30);
  EXPECT_EQ(page->name->text(), QStringLiteral("Gate"));
  // Every field and every control that would change the record is locked.
  EXPECT_TRUE(page->binder()->writableWidgets().isEmpty());
  for (QWidget* w : {static_cast<QWidget*>(page->delay), static_cast<QWidget*>(page->name),
                     static_cast<QWidget*>(page->port), static_cast<QWidget*>(page->addButton),
                     static_cast<QWidget*>(page->deleteButton)})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // Browsing the list still shows each entry.
  EXPECT_TRUE(page->view->isEnabled());
  page->view->setCurrentRow(1);
  EXPECT_EQ(page->name->text(), QStringLiteral("Yard"));
  EXPECT_EQ(page->port->value(), 101);
  // Changed by other means all the same, nothing is stored, dirty or sent.
  const QByteArray shown(page->configBuffer(), page->configSize());
  page->delay->setValue(45);
  page->name->setText(QStringLiteral("Dock"));
  page->addButton->click();
  page->deleteButton->click();
  EXPECT_FALSE(page->isDirty());
  page->onSaveConfig();
  EXPECT_FALSE(page->copyToChannels({0, 2}));
  EXPECT_EQ(callCount("SetDeviceConfig("), 0u);
  EXPECT_TRUE(page->isEnabled());
  EXPECT_EQ(QByteArray(page->configBuffer(), page->configSize()).toHex().toStdString(),
            shown.toHex().toStdString());
  widgettest::saveScreenshot(*page);
}

TEST_F(ConfigRowKindsTest, AFieldsRowOfTheSamePageSavesItsEdits) {
  // The same page from a fields row: the lock is the row's, not the page's.
  std::unique_ptr<HostsPage> page = loadedPage(ConfigPageRow::Fields);
  EXPECT_TRUE(page->delay->isEnabled());
  EXPECT_TRUE(page->addButton->isEnabled());
  page->delay->setValue(45);
  EXPECT_TRUE(page->isDirty());
  page->onSaveConfig();
  EXPECT_EQ(callCount("SetDeviceConfig(7,1,901,"), 1u);
  EXPECT_EQ(RecordBytes::readInt(page->configBuffer(), kBytes, 0, 4, true), 45);
}

TEST_F(ConfigRowKindsTest, AListRowsAddsAndDeletesGoOutInOneSave) {
  std::unique_ptr<HostsPage> page = loadedPage(ConfigPageRow::List);
  const QByteArray loaded(page->configBuffer(), page->configSize());
  page->view->setCurrentRow(0);
  page->deleteButton->click();  // Yard moves up
  page->addButton->click();
  page->name->setText(QStringLiteral("Dock"));
  page->port->setValue(7);
  EXPECT_TRUE(page->isDirty());
  page->onSaveConfig();
  EXPECT_EQ(callCount("SetDeviceConfig(7,1,901,"), 1u);
  QByteArray expected = loaded;
  RecordBytes::writeInt(expected.data(), kBytes, 4, 4, 2);
  expected.replace(8, 24, loaded.mid(20, 12) + QByteArray("Dock\0\0\0\0\x07\0\0\0", 12));
  // The delay and the third entry's room, which no entry uses, as loaded.
  EXPECT_EQ(QByteArray(page->configBuffer(), page->configSize()).toHex().toStdString(),
            expected.toHex().toStdString());
}

TEST_F(ConfigRowKindsTest, AnActionRowsPageAsksForNoRecordAndSendsWhatItsControlsAsk) {
  std::unique_ptr<HostsPage> page(
      static_cast<HostsPage*>(buildConfigPage(hostsRow(ConfigPageRow::Action), nullptr)));
  page->show();
  // Ready at once: nothing to wait for under the overlay.
  EXPECT_TRUE(page->isEnabled());
  page->hide();
  page->show();
  page->refresh();
  EXPECT_EQ(callCount("GetDeviceConfig("), 0u);
  EXPECT_TRUE(page->isEnabled());
  // Its command goes out and waits for its answer.
  page->onSaveConfig();
  EXPECT_EQ(callCount("SetDeviceConfig(7,1,901,"), 1u);
  EXPECT_FALSE(page->isEnabled());
  saved(kType, 1);
  EXPECT_TRUE(page->isEnabled());
  EXPECT_TRUE(toast().endsWith(CGlobalLogic::errorString(1))) << toast().toStdString();
  widgettest::saveScreenshot(*page);
}

}  // namespace
}  // namespace configtest
