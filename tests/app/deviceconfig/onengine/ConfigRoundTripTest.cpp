// Every registered configuration page on the real engine against devicesim,
// on each capability profile whose panel offers it: the page loads its
// record, every shown writable bound field is changed to another valid
// value, the page's own Apply saves it, a reload from the device gives back
// exactly what was sent (bound fields and every byte the page does not
// bind; a running clock within a tolerance), and a screenshot shows the
// page. A list row's page adds and deletes entries as well; a read-only
// row's page is loaded, saves nothing and reloads the same; an action row's
// page loads nothing and runs the end-to-end check it must bring. Container pages are walked tab by tab. New
// pages join by their row in the page table.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QSet>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>

#include "CGlobalLogic.h"
#include "ConfigOnEngineTest.h"
#include "ConfigProfiles.h"
#include "FormChanger.h"
#include "TestActionPage.h"
#include "TestKindsPage.h"
#include "TestListPage.h"
#include "TestSearchPage.h"
#include "WaitFor.h"
#include "alarm/CVDVideoLoss.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/FieldAccess.h"
#include "camera/CCameraWhiteLightWidget.h"
#include "framework/CConfigPageBase.h"
#include "framework/CConfigTabContainer.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigRouter.h"
#include "maintenance/CDeviceLogInfo.h"
#include "maintenance/CIPCImportAndExport.h"
#include "maintenance/CUserManagerAddUser.h"
#include "maintenance/CUserManagerConfig.h"
#include "panel/CDeviceConfigPanel.h"
#include "panel/PanelRules.h"
#include "record/CRecordConfig.h"
#include "storage/CDiskConfig.h"
#include "tessel/TesselCommands.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

using namespace configprofiles;

// Where a page's linkage block lists the alarm outputs: shown only on a
// device that has some, and then it is changed and saved like any row.
void expectAlarmOutRow(QWidget* page, bool outputs) {
  for (const char* name : {"comboBoxAlarmOutChannel", "alarmOutFrame", "lineEditAlarmOutDelay"}) {
    if (QWidget* row = ConfigRecordBinder::findNamed(page, name)) {
      EXPECT_EQ(row->isVisibleTo(page), outputs) << name;
    }
  }
}

// A page is loaded once it is enabled and no read is waiting: a first load
// may ask for its record twice (a page whose channel list is rebuilt with
// its change signal connected asks again for the channel it selects), and
// only the last answer is what the page shows.
bool loaded(CConfigPageBase* page) {
  DeviceConfigRouter* router = DeviceConfigRouter::current();
  return kelmtest::waitFor([&] { return page->isEnabled() && (!router || !router->readsPending()); });
}

// How far a running value (the device clock) may move between the save and
// the reload: generous, the device is on this machine.
constexpr int kLiveToleranceSeconds = 120;

// The record read back with each live field checked against what was sent
// and then given the sent bytes, so the rest compares exactly.
QByteArray withLiveFieldsChecked(const ConfigRecordBinder& binder, const QByteArray& sent, QByteArray read) {
  const RecordTable& table = binder.table();
  for (int g = 0; g < table.groups.size(); ++g) {
    const int base = binder.groupBase(g);
    if (base < 0) continue;
    for (const BoundField& field : table.groups[g].fields) {
      const int at = base + field.offset;
      if (!field.live || at < 0 || at + field.byteWidth() > sent.size() || sent.size() != read.size())
        continue;
      const QVariant was = FieldAccess::read(field, sent.constData(), int(sent.size()), base);
      const QVariant now = FieldAccess::read(field, read.constData(), int(read.size()), base);
      EXPECT_TRUE(roundtrip::liveValueClose(field, was, now, kLiveToleranceSeconds))
          << field.widget << ": sent " << was.toString().toStdString() << ", read "
          << now.toString().toStdString();
      read.replace(at, field.byteWidth(), sent.mid(at, field.byteWidth()));
    }
  }
  return read;
}

// The page's own Apply (its form name survives a restyling), else null;
// null too where the button labelled Apply leaves the page (the camera
// light tab's), whose save the round trip then calls itself.
QAbstractButton* applyButton(QWidget* page) {
  if (page->property(CCameraWhiteLightWidget::kApplyLeavesPage).toBool()) return nullptr;
  for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
    const QString name = button->property("formName").isValid() ? button->property("formName").toString()
                                                                : button->objectName();
    if (name == QLatin1String("toolButtonApply") || name == QLatin1String("btnApply")) return button;
  }
  return nullptr;
}

// Loads the shown page, changes every shown writable field, saves through
// the page's own Apply, reloads and compares what the save sent.
// A list row's page also adds and deletes entries of each of its lists
// first; the reload shows as many.
void roundTrip(CDeviceConfigWidget& dialog, CConfigPageBase* page, const QString& shot, bool list = false,
               const std::function<QVector<QWidget*>(QWidget*)>& rowEdit = nullptr) {
  ASSERT_TRUE(page);
  ASSERT_TRUE(loaded(page));
  ConfigRecordBinder* binder = page->binder();
  ASSERT_TRUE(binder);
  QVector<QPair<QWidget*, int>> lists;  // each list's view and its entries as sent
  QSet<QWidget*> changedFields;         // the shown entries' fields the list edits filled
  for (int g = 0; list && g < binder->table().groups.size(); ++g) {
    const BoundGroup& group = binder->table().groups[g];
    if (group.kind != BoundGroup::List) continue;
    QSet<QWidget*> filled;
    ASSERT_TRUE(roundtrip::editList(*binder, page, g, &filled)) << group.list.view;
    changedFields.unite(filled);
    QWidget* view = ConfigRecordBinder::findNamed(page, group.list.view);
    lists.append({view, roundtrip::listRows(view)});
  }
  if (list) { EXPECT_FALSE(lists.isEmpty()) << "a list row's page binds no list"; }
  // Fields that check one another get the row's own consistent change.
  if (rowEdit) {
    for (QWidget* field : rowEdit(page)) changedFields.insert(field);
  }

  // Every shown, writable field gets another valid value; later rows
  // first, so a leading switch (Enable) is turned last. A switch turned on
  // enables the fields it governs: they are changed on a further pass.
  QVector<QWidget*> fields = binder->writableWidgets();
  std::reverse(fields.begin(), fields.end());
  for (qsizetype before = -1; before != changedFields.size();) {
    before = changedFields.size();
    for (QWidget* field : fields) {
      if (changedFields.contains(field) || !field->isVisibleTo(page) || !field->isEnabled()) continue;
      if (roundtrip::changeField(*binder->fieldOf(field), field)) changedFields.insert(field);
    }
  }
  const int changed = int(changedFields.size());
  EXPECT_GE(changed, binder->table().minimumChanged);
  EXPECT_TRUE(page->isDirty());
  const QString marked = QStringLiteral("Device Config") + QLatin1String(CDeviceConfigWidget::kEditedMark);
  EXPECT_EQ(dialog.title(), marked);

  FancyMessageBox::Instance()->setText(QString());
  QAbstractButton* apply = applyButton(page);
  if (apply) {
    apply->click();
  } else {
    page->onSaveConfig();
  }
  const QByteArray sent(page->configBuffer(), page->configSize());
  ASSERT_FALSE(page->isEnabled()) << "the save was refused: "
                                  << FancyMessageBox::Instance()->text().toStdString();
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  EXPECT_TRUE(FancyMessageBox::Instance()->text().endsWith(CGlobalLogic::errorString(1)))
      << FancyMessageBox::Instance()->text().toStdString();

  page->refresh();
  ASSERT_TRUE(loaded(page));
  // Only the bytes a save sends are the page's to compare.
  const int from = page->savedOffset();
  const int length = page->savedSize();
  EXPECT_EQ(
      withLiveFieldsChecked(*binder, sent, binder->lastLoaded()).mid(from, length).toHex().toStdString(),
      sent.mid(from, length).toHex().toStdString());
  EXPECT_FALSE(page->isDirty());
  for (const auto& [view, entries] : lists)
    EXPECT_EQ(roundtrip::listRows(view), entries) << view->objectName().toStdString();
  EXPECT_EQ(dialog.title(), QStringLiteral("Device Config"));
  widgettest::saveScreenshot(dialog, shot);
}

// A page only shown: it loads with no field to change, its save sends
// nothing, and a reload shows the same record.
void shownOnly(CDeviceConfigWidget& dialog, CConfigPageBase* page, const QString& shot) {
  ASSERT_TRUE(page);
  ASSERT_TRUE(loaded(page));
  ConfigRecordBinder* binder = page->binder();
  ASSERT_TRUE(binder);
  EXPECT_TRUE(binder->writableWidgets().isEmpty());
  // Whatever the page's own rules enable, the operator can change nothing.
  for (const BoundGroup& group : binder->table().groups) {
    for (const BoundField& field : group.fields) {
      const QWidget* widget = ConfigRecordBinder::findNamed(page, field.widget);
      EXPECT_TRUE(!widget || !widget->isEnabled()) << field.widget;
    }
  }
  const QByteArray loadedRecord = binder->lastLoaded();
  page->onSaveConfig();
  EXPECT_TRUE(page->isEnabled()) << "a read-only page sent its record";
  page->refresh();
  ASSERT_TRUE(loaded(page));
  EXPECT_EQ(withLiveFieldsChecked(*binder, loadedRecord, binder->lastLoaded()).toHex().toStdString(),
            loadedRecord.toHex().toStdString());
  EXPECT_EQ(dialog.title(), QStringLiteral("Device Config"));
  widgettest::saveScreenshot(dialog, shot);
}

// The alarm input and output container holds both tabs on every device: on
// a binding without alarm inputs (or outputs) that tab has no field to
// change, and is only loaded and photographed.
bool alarmTabWithNothingToChange(int containerId, QWidget* tab) {
  auto* page = qobject_cast<CConfigPageBase*>(tab);
  if (containerId != ConfigFunctionId::AlarmInOutTabs || !page || !loaded(page) || !page->binder())
    return false;
  for (QWidget* field : page->binder()->writableWidgets())
    if (field->isVisibleTo(page) && field->isEnabled()) return false;
  return true;
}

// The end-to-end check of an action row's page, by the row's title: an
// action has no record to round-trip, so each brings its own.
using ActionChecks = QMap<QString, std::function<void(CConfigPageBase& page)>>;

// Checks a page or tab brings beside its round trip, by the row's title: a
// kind of the framework that only that row uses.
using RowChecks = QMap<QString, std::function<void(CConfigPageBase& page)>>;

// A page or tab tried as its row's kind says; false for a kind the round
// trip does not try.
bool tryPage(CDeviceConfigWidget& dialog, const ConfigPageRow& row, QWidget* page, const QString& shot,
             const ActionChecks& actions) {
  auto* configPage = qobject_cast<CConfigPageBase*>(page);
  switch (row.kind) {
    case ConfigPageRow::Fields:
    case ConfigPageRow::TestOnly: roundTrip(dialog, configPage, shot, false, row.roundTripEdit); return true;
    case ConfigPageRow::ReadOnly: shownOnly(dialog, configPage, shot); return true;
    case ConfigPageRow::List: roundTrip(dialog, configPage, shot, true, row.roundTripEdit); return true;
    case ConfigPageRow::Action: {
      const auto check = actions.constFind(QString::fromLatin1(row.title));
      EXPECT_TRUE(check != actions.constEnd()) << "an action row without a check of its own: " << row.title;
      EXPECT_TRUE(configPage);
      if (!configPage || check == actions.constEnd()) return true;
      // Shown, it asks for no record and waits for none.
      EXPECT_TRUE(configPage->isEnabled());
      (*check)(*configPage);
      widgettest::saveScreenshot(dialog, shot);
      return true;
    }
  }
  return false;
}

// A container no button offers, with seven tabs: the round trip walks tabs
// as it walks pages, a tab's gate hides it where it does not apply, a
// read-only row of a page is only shown, a list row's entries are added and
// deleted too, an action row's page gets its own check, and the framework's
// kinds (a block placed by the channel, a list without a count, a selector
// that drops its edit, a row's own edit of fields that check one another, a
// listed name shown under another text, a table's checked rows deleted, a
// read selector the page sets) make their round trip.
constexpr int kTestContainer = ConfigFunctionId::TestContainer;

void registerTestContainer(ConfigPageTable& table) {
  table.add(containerRow(kTestContainer, "Test Container", ConfigPageRow::TestOnly));
  // Records on a channel of a device with storage only.
  table.add(tabRow<CRecordConfig>(kTestContainer, 2, "Record", [](const DeviceConfigContext& context) {
    return context.channelSelected() && !context.capability(PanelRules::kCapNoStorage);
  }));
  table.add(tabRow<CVDVideoLoss>(kTestContainer, 1, "Video Loss"));
  ConfigPageRow shown = tabRow<CVDVideoLoss>(kTestContainer, 3, "Video Loss Shown");
  shown.kind = ConfigPageRow::ReadOnly;
  table.add(shown);
  ConfigPageRow hosts = tabRow<TestListPage>(kTestContainer, 4, "Hosts");
  hosts.kind = ConfigPageRow::List;
  table.add(hosts);
  ConfigPageRow clear = tabRow<TestActionPage>(kTestContainer, 5, "Clear Hosts");
  clear.kind = ConfigPageRow::Action;
  table.add(clear);
  ConfigPageRow kinds = tabRow<TestKindsPage>(kTestContainer, 6, "Kinds");
  kinds.kind = ConfigPageRow::List;
  kinds.roundTripEdit = &TestKindsPage::roundTripEdit;
  table.add(kinds);
  ConfigPageRow search = tabRow<TestSearchPage>(kTestContainer, 7, "Search");
  search.kind = ConfigPageRow::ReadOnly;
  table.add(search);
}

class ConfigRoundTrip : public configtest::ConfigOnEngineTest {
 protected:
  static void SetUpTestSuite() { startDeviceList(kDevices); }
  static void TearDownTestSuite() { stopDeviceList(); }
};

TEST_F(ConfigRoundTrip, EveryRegisteredPageLoadsChangesSavesAndReadsBack) {
  registerConfigPages(ConfigPageTable::instance());
  registerTestContainer(ConfigPageTable::instance());
  const int devices[] = {
      0, addDevice(kRecorder, QStringLiteral("Recorder")), addDevice(kCamera, QStringLiteral("Camera")),
      addDevice(kHybrid, QStringLiteral("Hybrid")), addDevice(kNoOutputs, QStringLiteral("No Outputs"))};
  for (int d : {kRecorder, kCamera, kHybrid, kNoOutputs}) ASSERT_GT(devices[d], 0) << d;
  CDeviceConfigWidget dialog;
  dialog.show();
  int capabilityAnswers = 0;
  QObject::connect(
      dialog.router(), &DeviceConfigRouter::updateConfig,
      [&](int type, long, int, const QByteArray&, int, QObject*) { capabilityAnswers += type == 0; });
  int pagesTried = 0;
  int tabsTried = 0;
  int rowChecksRun = 0;
  int alarmTabsWithNothingToChange = 0;
  QMap<const Profile*, QSet<int>> pagesOn;      // the function ids tried on each profile
  QMap<const Profile*, int> intelligentTabsOn;  // the intelligent alarm tabs tried on each
  const Profile* bound = nullptr;
  // The hosts' count as the device keeps it: one record for the device.
  const auto hostsOnDevice = [&] {
    return sim().command("config " + std::to_string(bound->simDevice) + " " +
                         std::to_string(TESSEL_CMD_UART) + " -1 " + std::to_string(TestListPage::kCountAt) +
                         " 4");
  };
  // The device's second disk (numbered 2) as the disk record holds it:
  // its first partition's free megabytes.
  const auto secondDiskFree = [&] {
    return sim().command("config " + std::to_string(bound->simDevice) + " " +
                         std::to_string(TESSEL_CMD_DISK_INFO) + " -1 772 4");
  };
  ActionChecks actions = {
      // A reboot of the camera behind the bound channel goes out as the
      // device's camera control command, once.
      {QStringLiteral("System Maintenance"),
       [&](CConfigPageBase& page) {
         QAbstractButton* reboot = nullptr;
         for (QAbstractButton* b : page.findChildren<QAbstractButton*>())
           if (b->property("formName").toString() == QLatin1String("btnReboot")) reboot = b;
         ASSERT_TRUE(reboot);
         const std::string device = std::to_string(bound->simDevice);
         ASSERT_TRUE(sim().ok("clear " + device));
         FancyMessageBox::Instance()->setText(QString());
         reboot->click();
         ASSERT_FALSE(page.isEnabled());
         ASSERT_TRUE(kelmtest::waitFor([&] { return page.isEnabled(); }));
         EXPECT_TRUE(FancyMessageBox::Instance()->text().endsWith(CGlobalLogic::errorString(1)))
             << FancyMessageBox::Instance()->text().toStdString();
         const Json::Value writes = sim().received(bound->simDevice)["jsonWrites"];
         ASSERT_EQ(writes.size(), 1u) << writes.toStyledString();
         EXPECT_EQ(writes[0]["name"].asString(), "OPIPCControl");
         EXPECT_EQ(writes[0]["value"]["Command"].asString(), "RebootDev");
         EXPECT_EQ(writes[0]["channel"].asInt(), DeviceConfigContext::instance().channel);
       }},
      // A format of partition "3-1" (the disk at array position 1) frees it
      // on the device, and the page's reload shows it so.
      {QStringLiteral("Disk Manager"),
       [&](CConfigPageBase& page) {
         auto* disks = qobject_cast<CDiskConfig*>(&page);
         ASSERT_TRUE(disks);
         // A device met on an earlier profile was formatted there: its
         // partition is in use again, and the table reads it so.
         ASSERT_TRUE(sim().ok("config-set " + std::to_string(bound->simDevice) + " " +
                              std::to_string(TESSEL_CMD_DISK_INFO) + " -1 772 ff030000"));
         // The table still shows the last device's disks until this one's answer.
         ASSERT_TRUE(loaded(disks));
         emit disks->getConfigByRefush(CDiskConfig::kType, disks->configBuffer(), CDiskConfig::kSize);
         ASSERT_TRUE(loaded(disks));
         ASSERT_EQ(disks->model()->rowCount(), 5);
         EXPECT_EQ(disks->model()->item(3, 0)->text(), QStringLiteral("3-1"));
         EXPECT_EQ(disks->model()->item(3, 4)->text(), QStringLiteral("1023MB"));
         EXPECT_EQ(secondDiskFree(), "OK ff030000");
         dialog.router()->setConfirm([](const QString&, const QString&) { return true; });
         auto* table = page.findChild<QTableView*>(QStringLiteral("tableViewDisk"));
         ASSERT_TRUE(table);
         QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                           table->visualRect(disks->model()->index(3, 0)).center());
         FancyMessageBox::Instance()->setText(QString());
         disks->onClickedBtnFormatDisk();
         ASSERT_TRUE(kelmtest::waitFor([&] {
           return FancyMessageBox::Instance()->text() == QLatin1String("Save success") &&
                  disks->model()->rowCount() == 5 &&
                  disks->model()->item(3, 4)->text() == QLatin1String("1.50GB");
         })) << FancyMessageBox::Instance()->text().toStdString();
         EXPECT_EQ(secondDiskFree(), "OK 00060000");
       }},
      // The hosts tab left two entries; the command empties the device's list.
      // Its record of zeros names no serial function either: the device's
      // own list comes back for the tabs after it.
      {QStringLiteral("Clear Hosts"),
       [&](CConfigPageBase& page) {
         EXPECT_EQ(hostsOnDevice(), "OK 02000000");
         auto* clear = page.findChild<QAbstractButton*>(QStringLiteral("btnClear"));
         ASSERT_TRUE(clear);
         FancyMessageBox::Instance()->setText(QString());
         clear->click();
         ASSERT_FALSE(page.isEnabled());
         ASSERT_TRUE(kelmtest::waitFor([&] { return page.isEnabled(); }));
         EXPECT_TRUE(FancyMessageBox::Instance()->text().endsWith(CGlobalLogic::errorString(1)))
             << FancyMessageBox::Instance()->text().toStdString();
         EXPECT_EQ(hostsOnDevice(), "OK 00000000");
         QByteArray functions("\x03\0\0\0", 4);
         for (const char* name : {"None", "GPS", "Transparent"})
           functions += QByteArray(name) + QByteArray(32 - int(qstrlen(name)), '\0');
         ASSERT_TRUE(sim().ok("config-set " + std::to_string(bound->simDevice) + " " +
                              std::to_string(TESSEL_CMD_UART) + " -1 104 " +
                              functions.toHex().toStdString()));
       }},
      // A user added through the dialog is listed by the reload from the
      // device's account store; deleted, it is gone again.
      {QStringLiteral("User Manager"),
       [&](CConfigPageBase& page) {
         auto* users = qobject_cast<CUserManagerConfig*>(&page);
         ASSERT_TRUE(users);
         const auto listed = [&](const QString& name) {
           for (int row = 0; row < users->model()->rowCount(); ++row)
             if (users->model()->index(row, 1).data().toString() == name) return row;
           return -1;
         };
         ASSERT_TRUE(kelmtest::waitFor([&] { return !users->reading() && listed("admin") >= 0; }));
         const auto click = [&](QWidget* in, const char* formName) {
           for (QAbstractButton* b : in->findChildren<QAbstractButton*>())
             if (b->property("formName") == QLatin1String(formName)) b->click();
         };
         widgettest::whenModal([&](QWidget* modal) {
           // A dialog the device never answers must not hold the test.
           QTimer::singleShot(30000, modal, [modal] { modal->close(); });
           modal->findChild<QLineEdit*>("lineEditUserName")->setText("roundtrip");
           click(modal, "toolButtonOK");
         });
         click(users, "toolButtonAddUser");
         EXPECT_EQ(users->addUserDialog()->result(), QDialog::Accepted)
             << FancyMessageBox::Instance()->text().toStdString();
         ASSERT_TRUE(kelmtest::waitFor([&] { return !users->reading() && listed("roundtrip") >= 0; }));
         users->findChild<QTableView*>("tableViewUser")->selectRow(listed("roundtrip"));
         widgettest::whenModal([&](QWidget* modal) {
           for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
             if (b->text() == "OK") b->click();
         });
         click(users, "toolButtonDeleteUser");
         ASSERT_TRUE(kelmtest::waitFor([&] { return !users->reading() && listed("roundtrip") < 0; }));
         EXPECT_EQ(FancyMessageBox::Instance()->text(), "Delete User Success!");
       }},
      // A restore of the record settings, answered "takes effect after a
      // reboot" (the reboot declined, so the device stays logged in), puts
      // the changed record back to its default.
      {QStringLiteral("Default"),
       [&](CConfigPageBase& page) {
         const std::string device = std::to_string(bound->simDevice);
         const auto recordStart = [&] { return sim().command("config " + device + " 20020 0 0 8"); };
         const std::string fresh = recordStart();
         ASSERT_TRUE(sim().ok("config-set " + device + " 20020 0 0 5a5a5a5a"));
         ASSERT_NE(recordStart(), fresh);
         ASSERT_TRUE(sim().ok("restore-answer " + device + " -11400"));
         ASSERT_TRUE(sim().ok("clear " + device));
         dialog.router()->setConfirm([](const QString&, const QString&) { return false; });
         auto* record = page.findChild<QCheckBox*>(QStringLiteral("checkBoxRecordConfig"));
         ASSERT_TRUE(record);
         ASSERT_TRUE(kelmtest::waitFor([&] { return record->isEnabled(); })) << "the offer was read";
         record->click();
         for (QAbstractButton* b : page.findChildren<QAbstractButton*>())
           if (b->property("formName") == QLatin1String("toolButtonApply")) b->click();
         ASSERT_FALSE(page.isEnabled());
         ASSERT_TRUE(kelmtest::waitFor([&] { return page.isEnabled(); }));
         EXPECT_EQ(recordStart(), fresh);
         bool restored = false;
         const Json::Value writes = sim().received(bound->simDevice)["configWrites"];
         for (const Json::Value& w : writes)
           restored |= w["command"].asInt() == TESSEL_CMD_RESUME_DEFAULT && w["size"].asInt() == 14;
         EXPECT_TRUE(restored) << writes.toStyledString();
         EXPECT_TRUE(sim().ok("restore-answer " + device + " 0"));
       }},
      // The camera behind the bound channel sends its configuration, which
      // lands in a file of the chosen folder.
      {QStringLiteral("IPCImportExport"),
       [&](CConfigPageBase& page) {
         auto* camera = qobject_cast<CIPCImportAndExport*>(&page);
         ASSERT_TRUE(camera);
         QTemporaryDir folder;
         ASSERT_TRUE(folder.isValid());
         camera->setFileChooser([&](QWidget*, const QString&, const QString&) { return folder.path(); });
         ASSERT_TRUE(sim().ok("clear " + std::to_string(bound->simDevice)));
         FancyMessageBox::Instance()->setText(QString());
         for (const char* name : {"btnBrowsePath", "btnExport"})
           for (QAbstractButton* b : page.findChildren<QAbstractButton*>())
             if (b->property("formName") == QLatin1String(name)) b->click();
         ASSERT_TRUE(kelmtest::waitFor([] { return !FancyMessageBox::Instance()->text().isEmpty(); }));
         EXPECT_EQ(FancyMessageBox::Instance()->text(), "Export Config Success!");
         const Json::Value exports = sim().received(bound->simDevice)["fileExports"];
         ASSERT_EQ(exports.size(), 1u);
         EXPECT_EQ(exports[0]["channel"].asInt(), DeviceConfigContext::instance().channel);
         EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
       }},
      // Today's log holds at least the login: every row names its type and remark.
      {QStringLiteral("Log"),
       [&](CConfigPageBase& page) {
         auto* log = qobject_cast<CDeviceLogInfo*>(&page);
         ASSERT_TRUE(log);
         // The query waits for the device's answer to its log storage read.
         ASSERT_TRUE(kelmtest::waitFor([&] { return log->answered(); }));
         for (QAbstractButton* b : page.findChildren<QAbstractButton*>())
           if (b->property("formName") == QStringLiteral("btnSearch")) b->click();
         ASSERT_TRUE(kelmtest::waitFor([&] { return log->model()->rowCount() > 0; }));
         for (int row = 0; row < log->model()->rowCount(); ++row) {
           EXPECT_FALSE(log->model()->index(row, 3).data().toString().isEmpty()) << row;
           EXPECT_FALSE(log->model()->index(row, 4).data().toString().isEmpty()) << row;
         }
       }},
  };
  // The device's last search of its network: its protocol.
  const auto lastSearch = [&] {
    const Json::Value searches = sim().received(bound->simDevice)["searches"];
    return searches.empty() ? -1 : searches[searches.size() - 1]["protocol"].asInt();
  };
  const RowChecks rowChecks = {
      // The kinds tab's events drop an unsaved edit when the operator
      // switches away: back on the event, its stored threshold shows again
      // and the tab is clean.
      {QStringLiteral("Kinds"),
       [&](CConfigPageBase& page) {
         auto* events = page.findChild<QComboBox*>(QStringLiteral("comboEvent"));
         auto* threshold = page.findChild<QSpinBox*>(QStringLiteral("spinThreshold"));
         ASSERT_TRUE(events && threshold);
         ASSERT_FALSE(page.isDirty());
         const int event = events->currentIndex();
         const int stored = threshold->value();
         threshold->setValue(stored == 50 ? 51 : 50);
         EXPECT_TRUE(page.isDirty());
         events->setCurrentIndex(event == 0 ? 1 : 0);
         events->setCurrentIndex(event);
         EXPECT_EQ(threshold->value(), stored);
         EXPECT_FALSE(page.isDirty());
       }},
      // The search tab's reads carry the protocol it names: the device's
      // ONVIF cameras (one, where it has digital channels), then by NETIP
      // (two), each search asked by that protocol.
      {QStringLiteral("Search"),
       [&](CConfigPageBase& page) {
         auto* found = page.findChild<QSpinBox*>(QStringLiteral("spinFound"));
         auto* serial = page.findChild<QLineEdit*>(QStringLiteral("lineEditFirstSerial"));
         ASSERT_TRUE(found && serial);
         const bool cameras = DeviceConfigContext::instance().digitalChannels > 0;
         EXPECT_EQ(lastSearch(), TestSearchPage::kOnvif);
         EXPECT_EQ(found->value(), cameras ? 1 : 0);
         EXPECT_EQ(serial->text(), cameras ? QStringLiteral("SN003") : QString());
         page.setReadSelector(TestSearchPage::kNetip);
         page.refresh();
         ASSERT_TRUE(loaded(&page));
         EXPECT_EQ(lastSearch(), TestSearchPage::kNetip);
         EXPECT_EQ(found->value(), cameras ? 2 : 0);
         EXPECT_EQ(serial->text(), cameras ? QStringLiteral("SN001") : QString());
         page.setReadSelector(TestSearchPage::kOnvif);
       }},
      // The camera version tab's chooser makes another camera the dialog's
      // without a reload (its record holds every channel's): the binding
      // follows, the tab stays enabled with its record and shows that
      // camera's entry; chosen back, the bound channel is the dialog's again.
      {QStringLiteral("VersionInfo"),
       [&](CConfigPageBase& page) {
         auto* channels = page.findChild<QComboBox*>(QStringLiteral("comboBoxChannel"));
         auto* address = page.findChild<QLabel*>(QStringLiteral("labelIP"));
         ASSERT_TRUE(channels && address);
         ASSERT_GE(channels->count(), 2) << "the device names a camera on two channels at least";
         const int shown = channels->currentIndex();
         const int boundChannel = dialog.currentChannel();
         const int other = shown == 0 ? 1 : 0;
         const int target = channels->itemData(other).toInt();
         channels->setCurrentIndex(other);
         EXPECT_EQ(dialog.currentChannel(), target);
         EXPECT_EQ(DeviceConfigContext::instance().channel, target);
         EXPECT_TRUE(page.isEnabled()) << "the tab was read again";
         EXPECT_TRUE(page.holdsRecord());
         EXPECT_EQ(address->text(), QStringLiteral("192.168.1.%1").arg(100 + target));
         channels->setCurrentIndex(shown);
         EXPECT_EQ(dialog.currentChannel(), boundChannel);
       }},
  };
  // The maintenance container's restore tab is the restore page.
  actions.insert(QStringLiteral("Resume Default"), actions.value(QStringLiteral("Default")));
  for (const Profile& profile : kProfiles) {
    bound = &profile;
    SCOPED_TRACE(profile.name());
    ASSERT_TRUE(sim().ok("capprofile " + std::to_string(profile.simDevice) + " " + profile.capabilities));
    const int device = devices[profile.simDevice];
    const int answersBefore = capabilityAnswers;
    dialog.onReturnMainPanel();
    dialog.onBindDeviceChannel(device, profile.channel);
    dialog.panel()->onBindDeviceChannel(device, profile.channel);
    ASSERT_TRUE(kelmtest::waitFor([&] { return capabilityAnswers > answersBefore; }));
    for (const ConfigPageRow& row : ConfigPageTable::instance().rows()) {
      if (row.functionId < 0) continue;
      const bool testOnly = row.kind == ConfigPageRow::TestOnly;
      if (!testOnly && !dialog.panel()->isFunctionShown(row.functionId)) continue;
      SCOPED_TRACE("function " + std::to_string(row.functionId));
      dialog.onFunctionSelected(row.functionId);
      const QString shot =
          QStringLiteral("_%1_%2").arg(row.functionId).arg(QString::fromStdString(profile.name()));
      auto* container = qobject_cast<CConfigTabContainer*>(dialog.page(row.functionId));
      if (!container) {
        if (!tryPage(dialog, row, dialog.page(row.functionId), shot, actions)) continue;
        if (row.functionId == ConfigFunctionId::VideoAnalysis)
          expectAlarmOutRow(dialog.page(row.functionId), profile.simDevice != kNoOutputs);
        ++pagesTried;
        pagesOn[&profile].insert(row.functionId);
        continue;
      }
      for (int i = 0; i < container->tabCount(); ++i) {
        const ConfigPageRow* tab = container->tabRow(i);
        ASSERT_TRUE(tab);
        const bool gated = tab->gate && !tab->gate(DeviceConfigContext::instance());
        EXPECT_EQ(container->tabShown(i), !gated) << tab->title;
        if (gated) continue;
        SCOPED_TRACE(std::string("tab ") + tab->title);
        ASSERT_TRUE(container->showTab(i));
        if (alarmTabWithNothingToChange(row.functionId, container->tab(i))) {
          widgettest::saveScreenshot(dialog, shot + QStringLiteral("_tab%1").arg(i));
          ++alarmTabsWithNothingToChange;
          continue;
        }
        // A tab that is a container itself (the camera's encode pages) is
        // walked tab by tab too.
        if (auto* inner = qobject_cast<CConfigTabContainer*>(container->tab(i))) {
          for (int j = 0; j < inner->tabCount(); ++j) {
            if (!inner->showTab(j)) continue;
            SCOPED_TRACE(std::string("inner tab ") + inner->tabRow(j)->title);
            tryPage(dialog, *inner->tabRow(j), inner->tab(j),
                    shot + QStringLiteral("_tab%1_%2").arg(i).arg(j), actions);
          }
          continue;
        }
        const bool tried =
            tryPage(dialog, *tab, container->tab(i), shot + QStringLiteral("_tab%1").arg(i), actions);
        if (tried && row.functionId == kTestContainer) ++tabsTried;
        const auto check = rowChecks.constFind(QString::fromLatin1(tab->title));
        auto* tabPage = qobject_cast<CConfigPageBase*>(container->tab(i));
        if (tried && check != rowChecks.constEnd() && tabPage) {
          (*check)(*tabPage);
          ++rowChecksRun;
        }
        if (tried && row.functionId == ConfigFunctionId::IntelligentAlarm) {
          expectAlarmOutRow(container->tab(i), profile.simDevice != kNoOutputs);
          ++intelligentTabsOn[&profile];
        }
      }
    }
  }
  // Video loss shows on every profile: on the recorders, on each channel
  // tried and on the camera.
  EXPECT_GE(pagesTried, int(std::size(kProfiles)));
  for (const Profile& profile : kProfiles) {
    SCOPED_TRACE(profile.name());
    EXPECT_TRUE(pagesOn[&profile].contains(ConfigFunctionId::VideoLoss));
    // Every channel of a recorder: video analysis and the three detection tabs.
    if (profile.simDevice != kCamera && profile.channel >= 0) {
      EXPECT_TRUE(pagesOn[&profile].contains(ConfigFunctionId::VideoAnalysis));
      EXPECT_EQ(intelligentTabsOn.value(&profile), 3);
    }
    // The detection tabs follow the capability bytes alone: the recorder
    // itself shows them too.
    if (profile.simDevice == kRecorder && profile.channel < 0) {
      EXPECT_EQ(intelligentTabsOn.value(&profile), 3);
    }
    // A camera's one channel carries the device's pages as well.
    if (profile.simDevice == kCamera) {
      EXPECT_TRUE(pagesOn[&profile].contains(ConfigFunctionId::RecordConfig));
      EXPECT_TRUE(pagesOn[&profile].contains(ConfigFunctionId::SystemConfig));
    }
  }
  // The test container's first and third to sixth tabs on every profile,
  // its second on the channels of devices with storage: two on the
  // recorder, the camera's, two on the hybrid recorder, one on the recorder
  // without outputs; the seventh on every profile.
  EXPECT_EQ(tabsTried, 56 + int(std::size(kProfiles)));
  // The alarm input tab of the hybrid recorder (which has no inputs of its
  // own) on the device in both its profiles and on its analog channel, the
  // alarm output tab of the recorder without outputs.
  EXPECT_EQ(alarmTabsWithNothingToChange, 4);
  // The kinds tab on every profile, the camera tabs on the recorder's
  // camera profile.
  EXPECT_GE(rowChecksRun, 2 * int(std::size(kProfiles)) + 1);
}

}  // namespace
