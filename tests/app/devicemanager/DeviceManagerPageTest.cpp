// The device manager page as an operator uses it on the fake engine: adding
// ticked and double-clicked search answers (with the arguments the engine
// gets, refusals and the device limit), a factory-fresh device's account
// first, removing, renaming in place, the row widgets' password, disk and
// record indicators, the three searches and the page's registration.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <map>
#include <memory>

#include "CGlobalLogic.h"
#include "ManagerFixture.h"
#include "ThreadLatch.h"
#include "WaitFor.h"
#include "core/pages/PageRegistry.h"
#include "devicemanager/CDeviceManagerWidget.h"
#include "devicemanager/CInitUserInfoDlg.h"
#include "devicemanager/DeviceRowStatus.h"
#include "devicetree/CModelManager.h"
#include "devicetree/CSearchDeviceThread.h"
#include "widgets/editors/CItemDeviceNameDelegate.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/tables/CLoadingTableView.h"

// Declared outside the unnamed namespace: inside it the name would mean another function, private
// to this test, and the link would fail.
void registerPages_devicemanager(PageRegistry& registry);

namespace {

using managertest::managerEngine;
using managertest::ManagerTest;

// The page is built at the first call of page(), not in SetUp(). Rows a test adds before that call
// are there when the page is constructed, and rows added after it arrive at a living page, so the
// place of the call is part of each test.
class DeviceManagerPage : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    // Clears the count of found devices, which is kept outside the page, so that a test can expect
    // exact numbers such as 3 after three answers.
    CModelManager::Instance()->updateDeviceCount(0, 0);
  }
  // The page goes first because it was given a pointer to m_search. The search thread is then
  // joined before the base fixture takes down what it may still use.
  void TearDown() override {
    m_page.reset();
    m_search.join();
    ManagerTest::TearDown();
  }
  // The page is really shown and given a size, since row widgets are made for rows on screen and a
  // hidden page would have none to look at.
  CDeviceManagerWidget& page() {
    if (!m_page) {
      m_page = std::make_unique<CDeviceManagerWidget>(nullptr, &m_search);
      m_page->resize(1100, 700);
      m_page->show();
    }
    return *m_page;
  }
  QStandardItemModel* searched() const { return CModelManager::Instance()->model(SearchDeviceList); }
  QStandardItemModel* added() const { return CModelManager::Instance()->model(AddedDeviceList); }
  // Ticks through the model, column 0 of the row, so no mouse position is needed and rows off
  // screen can be ticked too.
  void tick(QStandardItemModel* model, int row) { model->item(row, 0)->setCheckState(Qt::Checked); }
  QAbstractButton* pageButton(const char* name) { return button(&page(), QLatin1String(name)); }

  // Declared before m_page, so that even without TearDown() the page would be destroyed before the
  // thread object it points to.
  CSearchDeviceThread m_search;
  std::unique_ptr<CDeviceManagerWidget> m_page;
};

TEST_F(DeviceManagerPage, RegistersPageSixAndShowsBothTables) {
  PageRegistry registry;
  registerPages_devicemanager(registry);
  ASSERT_TRUE(registry.contains(FunctionPageId::DeviceManager));
  EXPECT_EQ(registry.info(FunctionPageId::DeviceManager)->title, "Device Manager");
  EXPECT_EQ(registry.info(FunctionPageId::DeviceManager)->right, UserRight::DeviceManager);

  addDevice(1, "front door", "127.0.0.5", 0, 0, "abc12345");
  found("127.0.0.9", "SN9", "02:00:00:00:00:09");
  CDeviceManagerWidget& p = page();
  EXPECT_EQ(p.objectName(), "MainWidget_CDeviceManagerWidget");
  EXPECT_EQ(p.findChild<CLoadingTableView*>("SearchedDeviceTable"), p.searchedTable());
  EXPECT_EQ(p.findChild<CLoadingTableView*>("AddedDeviceTable"), p.addedTable());
  EXPECT_EQ(p.findChild<QLabel*>("labelOnlineDevicesNum")->text(), "1");
  for (const char* offered : {"ReSearchBtn", "pushButtonipv6Search", "pushButtonOnvifSearch", "AddBtn",
                              "btnModifyIP", "btnBatchModify", "AddManualBtn", "AddGroupBtn", "RemoveBtn",
                              "BackupBtn", "ImportBtn", "btnBatchOperate"})
    EXPECT_NE(pageButton(offered), nullptr) << offered;
  ASSERT_NE(pageButton("RetrievePswBtn"), nullptr);
  EXPECT_FALSE(pageButton("RetrievePswBtn")->isVisible()) << "only for a device that refused its password";
  for (const char* later : {"btnCloud", "RefreshBtn", "btnPing"})
    EXPECT_EQ(pageButton(later), nullptr) << later << " is not offered";
  EXPECT_NE(p.rowCell(0, 10), nullptr) << "the row has its buttons";
  widgettest::saveScreenshot(p);
}

// There is an answer in the table but it is not ticked, so the notice is about the missing choice
// and not about an empty list.
TEST_F(DeviceManagerPage, AddWithNothingTickedOnlyTellsSo) {
  found("127.0.0.9", "SN9", "02:00:00:00:00:09");
  pageButton("AddBtn")->click();
  EXPECT_EQ(lastNotice(), "Please select one item in the above!");
  EXPECT_TRUE(calls("AddDevice").empty());
  EXPECT_EQ(searched()->rowCount(), 1);
}

// A refusal in the middle must neither stop the loop nor upset the row numbers while added rows
// are taken out. Of rows 0, 1 and 2 the outer two go, and the refused one ends up as row 0.
TEST_F(DeviceManagerPage, ThreeTickedTheSecondRefusedOnlyItStays) {
  found("127.0.0.1", "SN1", "02:00:00:00:00:01");
  found("127.0.0.2", "SN2", "02:00:00:00:00:02");
  found("127.0.0.3", "SN3", "02:00:00:00:00:03");
  ASSERT_EQ(CModelManager::deviceCount(0), 3);
  page();
  for (int row = 0; row < 3; ++row) tick(searched(), row);
  // Answers are used in call order: a positive one is the new device's id, a negative one the
  // error. Two successes take the counter from 3 to 1.
  managerEngine().addResults = {11, -12, 13};
  pageButton("AddBtn")->click();
  ASSERT_EQ(searched()->rowCount(), 1);
  EXPECT_EQ(searched()->item(0, 0)->data(AddressRole).toString(), "127.0.0.2");
  EXPECT_EQ(searched()->item(0, 0)->checkState(), Qt::Checked) << "the refused row stays ticked";
  EXPECT_EQ(CModelManager::deviceCount(0), 1) << "counter 0 drops by 2";
  EXPECT_EQ(lastNotice(), CGlobalLogic::errorString(-12));
  EXPECT_EQ(added()->rowCount(), 2);
  EXPECT_EQ(page().findChild<QLabel*>("labelOnlineDevicesNum")->text(), "1");
}

TEST_F(DeviceManagerPage, AddArgumentsFollowTheAddressKind) {
  struct Case {
    const char* address;
    const char* expected;
  };
  const Case cases[] = {
      {"127.0.0.4", "AddDeviceByIP(\"127.0.0.4\",34567,\"admin\",\"\",0,\"127.0.0.4\",0,1,2,1)"},
      {"fe80::1", "AddDeviceByIP(\"fe80::1\",34567,\"admin\",\"\",0,\"fe80::1\",0,1,0,1)"},
      // A colon only in front is no IPv6 address.
      {":host", "AddDeviceByIP(\":host\",34567,\"admin\",\"\",0,\":host\",0,1,2,1)"},
  };
  page();
  for (const Case& c : cases) {
    facadetest::fakeEngine().takeCalls();
    found(c.address, "SNX", "02:00:00:00:00:0a");
    // A new answer is appended, so the last row is the one just found. Each added device leaves
    // the table, which is why it is empty after the loop.
    const int row = searched()->rowCount() - 1;
    page().onDoubleClickedSearchedDevicesTable(searched()->index(row, 1));
    EXPECT_EQ(calls("AddDeviceByIP"), std::vector<std::string>{c.expected}) << c.address;
  }
  EXPECT_EQ(searched()->rowCount(), 0);
}

// The double click names its row by index and does not ask for a tick, and it must not disturb the
// select-all box on its way.
TEST_F(DeviceManagerPage, DoubleClickAddsAnUntickedAnswerAndKeepsSelectAll) {
  found("127.0.0.7", "SN7", "02:00:00:00:00:07");
  page();
  auto* selectAll = page().findChild<QCheckBox*>("SelectAllSearched");
  page().onDoubleClickedSearchedDevicesTable(searched()->index(0, 1));
  EXPECT_EQ(searched()->rowCount(), 0);
  EXPECT_EQ(added()->rowCount(), 1);
  EXPECT_FALSE(selectAll->isChecked());
}

// -100 has a text of its own instead of the general error, and the answer stays in the table
// because nothing was added.
TEST_F(DeviceManagerPage, TheDeviceLimitIsToldAsSuch) {
  found("127.0.0.7", "SN7", "02:00:00:00:00:07");
  managerEngine().addResults = {-100};
  page().onDoubleClickedSearchedDevicesTable(searched()->index(0, 1));
  EXPECT_EQ(lastNotice(), "The maximum of 1000 devices has been reached");
  EXPECT_EQ(searched()->rowCount(), 1);
}

// The random name and password passed to found() are what mark the first device as factory-fresh.
// The second has none, so it is added without a dialog.
TEST_F(DeviceManagerPage, AFactoryFreshDeviceGetsItsAccountFirst) {
  found("127.0.0.8", "SN8", "02:00:00:00:00:08", 0, "r4nd0m", "s3cr3t");
  found("127.0.0.9", "SN9", "02:00:00:00:00:09");
  page();
  tick(searched(), 0);
  tick(searched(), 1);
  // Cancelled: that device is skipped, the next ticked one is added.
  widgettest::whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  pageButton("AddBtn")->click();
  ASSERT_EQ(searched()->rowCount(), 1);
  EXPECT_EQ(searched()->item(0, 0)->data(AddressRole).toString(), "127.0.0.8");
  EXPECT_TRUE(managerEngine().jsonWrites.empty());

  // Accepted after the device's answer: added with the new account.
  facadetest::fakeEngine().takeCalls();
  // Runs while the dialog is open. A failed check in here does not stop the test, so the dialog
  // still gets its click and its answer.
  widgettest::whenModal([this](QWidget* modal) {
    widgettest::saveScreenshot(*modal, "-init");
    EXPECT_EQ(modal->findChild<QLineEdit*>("lineEditIP")->text(), "127.0.0.8");
    EXPECT_EQ(modal->findChild<QLineEdit*>("lineEditUserName")->text(), "r4nd0m");
    modal->findChild<QLineEdit*>("lineEditUserName")->setText("keeper");
    // The quote in the password tests the escaping: the JSON text must carry it with a backslash,
    // while the add call below gets the plain character.
    modal->findChild<QLineEdit*>("lineEditPassword")->setText("Gate\"way7");
    modal->findChild<QLineEdit*>("lineEditConfirm")->setText("Gate\"way7");
    button(modal, "btnOK")->click();
    // The fake engine does not answer the write, so the device's reply is played by hand. It comes
    // after the click, because the dialog is closed by the reply and not by the button.
    emit CGlobalLogic::Instance()->deviceConfigSaved(-1, -1, 373, 100);
  });
  page().onDoubleClickedSearchedDevicesTable(searched()->index(0, 1));
  ASSERT_EQ(managerEngine().jsonWrites.size(), 1u);
  EXPECT_EQ(managerEngine().jsonWrites[0].text,
            R"({"RandomName":"r4nd0m","RandomPwd":"s3cr3t","NewName":"keeper","NewPwd": "Gate\"way7"})");
  EXPECT_EQ(calls("AddDeviceByIP"),
            std::vector<std::string>{
                "AddDeviceByIP(\"127.0.0.8\",34567,\"keeper\",\"Gate\"way7\",0,\"127.0.0.8\",0,1,2,1)"});
  EXPECT_EQ(searched()->rowCount(), 0);
}

TEST_F(DeviceManagerPage, RemoveAsksAndKeepsWhatFailed) {
  addDevice(1, "one");
  addDevice(2, "two");
  addDevice(3, "three");
  page();
  // The signal carries the device id and the engine's answer, and its count tells when a removal
  // has been dealt with.
  QSignalSpy answered(CGlobalLogic::Instance(), &CGlobalLogic::deviceRemoveFinished);
  pageButton("RemoveBtn")->click();
  EXPECT_EQ(lastNotice(), "Please select a device.");

  tick(added(), 0);
  tick(added(), 1);
  widgettest::whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  pageButton("RemoveBtn")->click();
  // Lets pending events run first, so that a removal wrongly started by the cancelled question
  // would have shown up before the checks.
  settle();
  EXPECT_TRUE(calls("RemoveDevice").empty()) << "cancelled: nothing removed";
  EXPECT_EQ(answered.count(), 0);

  // Device 1 is refused and device 2 keeps the default answer 1, so a failure at the head of the
  // queue must not hold back the rest.
  managerEngine().removeResults[1] = -1;
  widgettest::whenModal([](QWidget* modal) {
    widgettest::saveScreenshot(*modal, "-confirm");
    static_cast<QDialog*>(modal)->accept();
  });
  pageButton("RemoveBtn")->click();
  // Removals run off the GUI thread, so click() returns before they are done. The log, the notice
  // and the rows are read after both answers are in.
  ASSERT_TRUE(kelmtest::waitFor([&] { return answered.count() == 2; })) << answered.count();
  EXPECT_EQ(calls("RemoveDevice"), (std::vector<std::string>{"RemoveDevice(1)", "RemoveDevice(2)"}));
  EXPECT_EQ(lastNotice(), "remove device failed, please try again");
  // The two rows left are device 1, which was refused, and device 3, which was never ticked.
  ASSERT_EQ(added()->rowCount(), 2);
  EXPECT_EQ(added()->item(0, 0)->data(IdRole).toInt(), 1);
  EXPECT_EQ(added()->item(0, 0)->checkState(), Qt::Checked) << "ticked by hand, the failed one stays ticked";
}

// A removal the engine holds (a connected device that does not answer its
// logout) until the test lets it go.
class HeldRemoval {
 public:
  // The hook keeps its own share of the latch, so it stays valid when this object is gone. The
  // lock is needed because the engine is called from another thread.
  explicit HeldRemoval(int device) : m_latch(std::make_shared<kelmtest::ThreadLatch>()) {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    facadetest::fakeEngine().beforeRemove = [latch = m_latch, device](int id) {
      if (id == device) latch->block();
    };
  }
  // A failed ASSERT leaves the test early. Releasing here keeps the removing thread from staying
  // blocked, and the teardown from waiting for it.
  ~HeldRemoval() { release(); }
  bool entered() const { return m_latch->entered(); }
  void release() { m_latch->release(); }

 private:
  std::shared_ptr<kelmtest::ThreadLatch> m_latch;
};

TEST_F(DeviceManagerPage, AHeldRemovalLeavesThePageAnsweringAndTheRowsGoInOrder) {
  addDevice(1, "one");
  addDevice(2, "two");
  addDevice(3, "three");
  page();
  QSignalSpy answered(CGlobalLogic::Instance(), &CGlobalLogic::deviceRemoveFinished);
  tick(added(), 0);
  tick(added(), 1);
  // Must be in place before the click, or the removal of device 1 could run through before the
  // test looks.
  HeldRemoval held(1);
  // Plants a known text as the last notice. If it is still there at the end, no failure message
  // was shown in between.
  FancyMessageBox::showMessage(QStringLiteral("-"));
  widgettest::whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
  pageButton("RemoveBtn")->click();
  // From here on the removing thread stands inside the engine, so the checks that follow do not
  // depend on timing.
  ASSERT_TRUE(kelmtest::waitFor([&] { return held.entered(); }));

  // The GUI thread goes on: a queued call runs and the page takes clicks.
  bool ran = false;
  // A queued call runs when the GUI thread is back in its event loop. Had the page waited for the
  // engine, this would never come true.
  QMetaObject::invokeMethod(
      &page(), [&] { ran = true; }, Qt::QueuedConnection);
  EXPECT_TRUE(kelmtest::waitFor([&] { return ran; }));
  // One answerer for the question of both clicks: only the second may ask.
  int asked = 0;
  widgettest::whenModal([&](QWidget* modal) {
    ++asked;
    static_cast<QDialog*>(modal)->accept();
  });
  // Rows 0 and 1 are still in the table and still ticked, since rows go when the engine has
  // answered. The page has to remember which devices it already sent off.
  pageButton("RemoveBtn")->click();
  settle();
  EXPECT_EQ(asked, 0) << "both ticked devices are on their way: nothing new to ask about";
  // An answerer serves one question. If the click above used it up, a new one is set, so that the
  // next dialog cannot block the test after the failed check.
  if (asked) widgettest::whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
  tick(added(), 2);
  // All three rows are ticked now, but this click adds device 3 alone to the queue. That gives
  // three answers at the end instead of five.
  pageButton("RemoveBtn")->click();
  settle();
  EXPECT_EQ(added()->rowCount(), 3) << "nothing has gone while the engine holds the first";
  EXPECT_EQ(calls("RemoveDevice"), std::vector<std::string>{"RemoveDevice(1)"}) << "one at a time";
  EXPECT_EQ(answered.count(), 0);

  held.release();
  ASSERT_TRUE(kelmtest::waitFor([&] { return added()->rowCount() == 0; })) << added()->rowCount();
  ASSERT_TRUE(kelmtest::waitFor([&] { return answered.count() == 3; })) << answered.count();
  EXPECT_EQ(calls("RemoveDevice"),
            (std::vector<std::string>{"RemoveDevice(1)", "RemoveDevice(2)", "RemoveDevice(3)"}))
      << "in the order asked, each once";
  for (int i = 0; i < answered.count(); ++i) EXPECT_EQ(answered[i][1].toInt(), 1) << i;
  EXPECT_EQ(lastNotice(), "-") << "no failure told";
}

// One page serves all cases, so each must start and end with an empty table. In the second case
// device 1 goes and device 2 is answered -1, which leaves the row list {2}.
TEST_F(DeviceManagerPage, EachRefusedRemovalIsToldAndItsRowStays) {
  struct Case {
    const char* name;
    std::map<int, int> answers;  // device -> engine answer (default 1)
    std::vector<int> staying;
  };
  const Case cases[] = {
      {"both go", {}, {}},
      {"the second refused", {{2, -1}}, {2}},
      {"both refused", {{1, -9}, {2, -1}}, {1, 2}},
  };
  page();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    addDevice(1, "one");
    addDevice(2, "two");
    managerEngine().removeResults = c.answers;
    facadetest::fakeEngine().takeCalls();
    // A new spy for each case starts counting at zero, so the wait for two answers cannot be met
    // by those of the case before.
    QSignalSpy answered(CGlobalLogic::Instance(), &CGlobalLogic::deviceRemoveFinished);
    FancyMessageBox::showMessage(QStringLiteral("-"));
    for (int row = 0; row < added()->rowCount(); ++row) tick(added(), row);
    widgettest::whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
    pageButton("RemoveBtn")->click();
    ASSERT_TRUE(kelmtest::waitFor([&] { return answered.count() == 2; })) << answered.count();
    EXPECT_EQ(calls("RemoveDevice"), (std::vector<std::string>{"RemoveDevice(1)", "RemoveDevice(2)"}));
    // Collects the ids instead of just counting rows, so a case in which the wrong device stayed
    // would fail.
    std::vector<int> rows;
    for (int row = 0; row < added()->rowCount(); ++row) {
      rows.push_back(added()->item(row, 0)->data(IdRole).toInt());
      EXPECT_EQ(added()->item(row, 0)->checkState(), Qt::Checked) << "kept for another try";
    }
    EXPECT_EQ(rows, c.staying);
    EXPECT_EQ(lastNotice(), c.staying.empty() ? QStringLiteral("-")
                                              : QStringLiteral("remove device failed, please try again"));
    // What stays goes before the next case.
    managerEngine().removeResults.clear();
    // Removes through the logic, without page or question. This path is done when the call
    // returns, so the count below is read without waiting. The answers are cleared first, or the
    // same refusal would come again.
    for (int id : c.staying) CGlobalLogic::Instance()->removeDevice(id);
    ASSERT_EQ(added()->rowCount(), 0);
  }
}

// The answer must travel through an object that outlives the page. The refusal is chosen on
// purpose: it is the case in which a living page would have a message to show.
TEST_F(DeviceManagerPage, ThePageCanGoWhileItsRemovalIsHeld) {
  addDevice(1, "one");
  page();
  QSignalSpy answered(CGlobalLogic::Instance(), &CGlobalLogic::deviceRemoveFinished);
  managerEngine().removeResults[1] = -1;
  tick(added(), 0);
  HeldRemoval held(1);
  widgettest::whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
  pageButton("RemoveBtn")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return held.entered(); }));
  // The removing thread is still inside the engine here. Destroying the page must neither wait for
  // it, which would hang the test, nor leave it a pointer to the dead page.
  m_page.reset();
  held.release();
  ASSERT_TRUE(kelmtest::waitFor([&] { return answered.count() == 1; }));
  EXPECT_EQ(answered[0][0].toInt(), 1);
  EXPECT_EQ(answered[0][1].toInt(), -1) << "the refusal reached no page";
  settle();
  EXPECT_EQ(added()->rowCount(), 1);
}

TEST_F(DeviceManagerPage, SelectAllTicksAndUnticksEveryRow) {
  addDevice(1, "one");
  addDevice(2, "two");
  auto* all = page().findChild<QCheckBox*>("SelectAllAdded");
  all->setChecked(true);
  EXPECT_EQ(added()->item(0, 0)->checkState(), Qt::Checked);
  EXPECT_EQ(added()->item(1, 0)->checkState(), Qt::Checked);
  all->setChecked(false);
  EXPECT_EQ(added()->item(1, 0)->checkState(), Qt::Unchecked);
}

// The first three cases have a willing engine, so their refusal must come from the page's own
// check before any call. The next three pass that check and are refused by the engine with -1, -2
// and -3. The last one is saved.
TEST_F(DeviceManagerPage, RenamesAreCheckedAndRefusalsRestoreTheName) {
  struct Case {
    QString typed;
    int engine;
    const char* notice;  // nullptr: saved
    const char* shown;
  };
  const QString nine = QStringLiteral("?\\/*\"<>|'");
  const Case cases[] = {
      {"porch/back", 1, "Device name can't contains ?\\/*\"<>|'", "gate"},
      {"", 1, "Device name can't be Empty", "gate"},
      {QString(64, 'n'), 1, "Device name Maximum character limit is 64", "gate"},
      {"yard", -1, "Device Name Is Exist", "gate"},
      {"yard", -2, "Device Not Exist", "gate"},
      {"yard", -3, "Unknow Error", "gate"},
      {"yard", 1, nullptr, "yard"},
  };
  addDevice(1, "gate");
  page();
  CItemDeviceNameDelegate delegate;
  for (const Case& c : cases) {
    facadetest::fakeEngine().takeCalls();
    managerEngine().editDeviceResult = c.engine;
    {
      // Sets the engine's name back to gate, so that each typed name counts as a change and no
      // case builds on the one before.
      std::lock_guard lock(facadetest::fakeEngine().mutex);
      std::snprintf(facadetest::fakeEngine().devices[1].Name, 64, "gate");
    }
    QLineEdit* editor = static_cast<QLineEdit*>(delegate.createEditor(nullptr, {}, added()->index(0, 1)));
    // The page's handler below is given the editor but no index, and for row 0 the editor's
    // placeholder reads 0.
    EXPECT_EQ(editor->placeholderText(), "0");
    editor->setText(c.typed);
    // The same order as in a Qt view, which commits the editor's data before it closes the editor.
    // The refusal therefore has to put the old name back into the cell.
    delegate.setModelData(editor, added(), added()->index(0, 1));
    page().onCloseEditDeviceName(editor, QAbstractItemDelegate::NoHint);
    if (c.notice) { EXPECT_EQ(lastNotice(), c.notice) << c.typed.toStdString(); }
    // A refusal by the page, with a notice and a willing engine, expects no call. A refusal by the
    // engine and a saved name expect exactly one.
    EXPECT_EQ(calls("EditDevice").size(), c.notice && c.engine > 0 ? 0u : 1u) << c.typed.toStdString();
    if (c.engine > 0 || c.notice) {
      EXPECT_EQ(added()->item(0, 1)->text(), c.shown) << c.typed.toStdString();
    }
    delete editor;
  }
  // The same name calls nothing.
  facadetest::fakeEngine().takeCalls();
  // The last case left yard in the cell, so typing yard again is no change and must not reach the
  // engine.
  auto* editor = static_cast<QLineEdit*>(delegate.createEditor(nullptr, {}, added()->index(0, 1)));
  delegate.setEditorData(editor, added()->index(0, 1));
  EXPECT_EQ(editor->text(), added()->item(0, 1)->text()) << "the editor opens on the cell's text";
  editor->setText("yard");
  page().onCloseEditDeviceName(editor, QAbstractItemDelegate::RevertModelCache);
  EXPECT_TRUE(calls("EditDevice").empty());
  delete editor;
}

TEST_F(DeviceManagerPage, PasswordStrengthDecidesTheIndicator) {
  struct Case {
    const char* password;
    bool strong;
  };
  // The accepted passwords have eight characters of at least two kinds, such as letters and
  // digits. Eight of a single kind fail, and so does ab12c, which mixes two kinds but has five
  // characters.
  const Case cases[] = {{"abcd1234", true},  {"abcdefgh", false}, {"ab12c", false},   {"abc!1234", true},
                        {"!!!!!!!!", false}, {"12345678", false}, {"abcd!efg", true}, {"", false}};
  for (const Case& c : cases)
    EXPECT_EQ(DeviceRowStatus::strongPassword(QString::fromUtf8(c.password)), c.strong) << c.password;

  addDevice(1, "weak", "127.0.0.1", 0, 0, "abcdefgh");
  addDevice(2, "strong", "127.0.0.2", 0, 0, "abcd1234");
  page();
  // Looks the button up anew at each call, so the test holds no pointer to a widget the page may
  // have replaced.
  auto indicator = [this](int row) {
    QWidget* cell = page().rowCell(row, 7);
    return cell ? cell->findChild<QToolButton*>("VToolBtn") : nullptr;
  };
  ASSERT_NE(indicator(0), nullptr);
  EXPECT_EQ(indicator(0)->toolTip(), DeviceRowStatus::passwordTooltip(false));
  EXPECT_EQ(indicator(1)->toolTip(), "Password security");
  // A changed password is shown at the next status update.
  {
    // Changes the password in the engine alone. The page cannot know of it until it is told, which
    // is what the update call with device id 1, shown in row 0, does.
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    std::snprintf(facadetest::fakeEngine().devices[1].Password, 64, "Zz9!Zz9!");
  }
  page().onUpdateDevicePswdStatusInfo(1);
  EXPECT_EQ(indicator(0)->toolTip(), "Password security");
}

// Every row shows its pictures: the password shield, the disk and record
// indicators and the edit and QR-code buttons, whether the row was there when the page
// was built or came later.
TEST_F(DeviceManagerPage, EveryRowShowsItsIndicatorsAndEditButton) {
  addDevice(1, "built with the page", "127.0.0.1", 0, 0, "abcd1234");
  page();
  addDevice(2, "added later", "127.0.0.2", 0, 0, "weak");
  // The second row came to a page already built, and its widgets are made once pending events have
  // run.
  settle();
  ASSERT_EQ(added()->rowCount(), 2);
  // A picture, not an empty square: more than one colour.
  auto painted = [](const QImage& image) {
    if (image.isNull()) return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != first) return true;
    return false;
  };
  auto iconOf = [](QWidget* cell, const char* name) {
    auto* button = cell ? cell->findChild<QToolButton*>(name) : nullptr;
    return button ? button->icon().pixmap(20, 20).toImage() : QImage();
  };
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    QWidget* password = page().rowCell(row, 7);
    QWidget* status = page().rowCell(row, 8);
    QWidget* operations = page().rowCell(row, 10);
    EXPECT_TRUE(painted(iconOf(password, "VToolBtn")));
    EXPECT_TRUE(painted(iconOf(status, "DiskStatusButton")));
    EXPECT_TRUE(painted(iconOf(status, "RecordStatusButton")));
    ASSERT_NE(operations, nullptr);
    auto* edit = operations->findChild<QToolButton*>("EditDeviceButton");
    ASSERT_NE(edit, nullptr);
    // This button has no icon to ask for, its picture comes from the style sheet, so the widget
    // itself is grabbed.
    EXPECT_TRUE(painted(edit->grab().toImage())) << "the style sheet draws the edit button";
    auto* qr = operations->findChild<QToolButton*>("DimenCodeImageButton");
    ASSERT_NE(qr, nullptr) << "a device of the SDK added by address";
    EXPECT_TRUE(painted(qr->grab().toImage())) << "the style sheet draws the QR-code button";
  }
  EXPECT_NE(iconOf(page().rowCell(0, 7), "VToolBtn"), iconOf(page().rowCell(1, 7), "VToolBtn"))
      << "a strong and a weak password look different";
  widgettest::saveScreenshot(page());
}

TEST_F(DeviceManagerPage, StatusBlockGivesDiskAndRecordTooltips) {
  OemDeviceStatusInfo block{};
  // Writes one disk entry as the reader expects it: the presence flag in byte 0, the total in
  // bytes 4 to 7, the free space in bytes 8 to 11. The copy avoids writing an int32_t through a
  // pointer that may not be aligned.
  auto disk = [&block](int index, uint8_t present, int32_t total, int32_t free) {
    uint8_t* entry = block.Status + DeviceRowStatus::kDiskOffset + index * DeviceRowStatus::kDiskEntryBytes;
    entry[0] = present;
    std::memcpy(entry + 4, &total, 4);
    std::memcpy(entry + 8, &free, 4);
  };
  // The third disk has sizes but is marked absent, so it must be left out: 1000 + 2000 = 3000 and
  // 10 + 20 = 30.
  disk(0, 1, 1000, 10);
  disk(1, 1, 2000, 20);
  disk(2, 0, 4000, 40);
  // Offsets count from 0 and the tooltip from 1, so entries 0 and 2 appear as Channel1 and
  // Channel3.
  block.Status[DeviceRowStatus::kRecordOffset + 0] = 1;
  block.Status[DeviceRowStatus::kRecordOffset + 2] = 1;
  std::snprintf(block.Version, sizeof block.Version, "V5.0.1");
  EXPECT_EQ(DeviceRowStatus::diskTooltip(block), "Total Space:3000MB\nRemain Space:30MB");
  EXPECT_EQ(DeviceRowStatus::recordTooltip(block, 4),
            "Channel1:Recording\nChannel2:unRecord\nChannel3:Recording\nChannel4:unRecord");
  // A channel count beyond the block is cut to kMaxChannels. The lines are joined by line breaks,
  // so there is one break fewer than channels.
  EXPECT_EQ(DeviceRowStatus::recordTooltip(block, 500).count('\n'), DeviceRowStatus::kMaxChannels - 1);

  addDevice(1, "recorder");
  page();
  auto statusButton = [this](const char* name) {
    return page().rowCell(0, 8)->findChild<QToolButton*>(name);
  };
  // Before the first status block the disk button is disabled and the record state unknown.
  // Storing a block in the engine changes nothing until the update call makes the page fetch it.
  EXPECT_FALSE(statusButton("DiskStatusButton")->isEnabled());
  EXPECT_EQ(statusButton("RecordStatusButton")->toolTip(), "Record status unkown");
  {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    facadetest::fakeEngine().oemBlocks[1] = block;
  }
  page().onUpdateOemDeviceStatusInfo(1);
  EXPECT_TRUE(statusButton("DiskStatusButton")->isEnabled());
  EXPECT_EQ(statusButton("DiskStatusButton")->toolTip(), "Total Space:3000MB\nRemain Space:30MB");
  EXPECT_EQ(statusButton("RecordStatusButton")->toolTip().count('\n'), 3) << "four channels";
}

// Rows get their widgets when they come on screen, not all at once; a status
// block that arrives for a row off screen shows once the row is made, and a
// device added later keeps its smaller edit button.
TEST_F(DeviceManagerPage, RowWidgetsAreMadeForRowsOnScreenAndKeepLateStatus) {
  constexpr int kDevices = 60;
  for (int id = 1; id <= kDevices; ++id) addDevice(id, "camera", "127.0.0.1", 0, 0, "abcd1234");
  page();
  settle();
  CLoadingTableView* table = page().addedTable();
  // indexWidget() only looks up what the view already holds, so asking does not itself make a row.
  auto made = [&](int row) { return table->indexWidget(added()->index(row, 10)) != nullptr; };
  // The row at the bottom pixel of the viewport, or -1 if the rows end above it, which the next
  // check would catch.
  const int lastOnScreen = table->rowAt(table->viewport()->height() - 1);
  ASSERT_GE(lastOnScreen, 0);
  ASSERT_LT(lastOnScreen, kDevices - 1) << "the fixture needs rows off screen";
  for (int row = 0; row < kDevices; ++row) EXPECT_EQ(made(row), row <= lastOnScreen) << row;

  OemDeviceStatusInfo block{};
  uint8_t* entry = block.Status + DeviceRowStatus::kDiskOffset;
  entry[0] = 1;
  const int32_t total = 500, free = 5;
  std::memcpy(entry + 4, &total, 4);
  std::memcpy(entry + 8, &free, 4);
  std::snprintf(block.Version, sizeof block.Version, "V5.0.1");
  {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    // Ids start at 1 and rows at 0, so device 60 is row 59, far below the visible part.
    facadetest::fakeEngine().oemBlocks[kDevices] = block;
  }
  page().onUpdateOemDeviceStatusInfo(kDevices);
  EXPECT_FALSE(made(kDevices - 1)) << "an update does not make the row";
  // Scrolling to the end brings the last row on screen, and its widgets must be there at once,
  // with the status that arrived earlier.
  table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
  ASSERT_TRUE(made(kDevices - 1));
  auto* disk = page().rowCell(kDevices - 1, 8)->findChild<QToolButton*>("DiskStatusButton");
  ASSERT_NE(disk, nullptr);
  EXPECT_TRUE(disk->isEnabled());
  EXPECT_EQ(disk->toolTip(), "Total Space:500MB\nRemain Space:5MB");

  addDevice(kDevices + 1, "added later", "127.0.0.2", 0, 0, "abcd1234");
  settle();
  ASSERT_EQ(added()->rowCount(), kDevices + 1);
  // Rows 0 and 30 were there when the page was built and have the button of 20 pixels. Row 60
  // holds the device added later, with 18.
  const struct {
    int row;
    int editSize;
  } edits[] = {{0, 20}, {kDevices / 2, 20}, {kDevices, 18}};
  for (const auto& e : edits) {
    QWidget* operations = page().rowCell(e.row, 10);
    ASSERT_NE(operations, nullptr) << e.row;
    EXPECT_EQ(operations->findChild<QToolButton*>("EditDeviceButton")->width(), e.editSize) << e.row;
  }
  // Row 65 is beyond the 61 rows, and the page must answer null instead of making something.
  EXPECT_EQ(page().rowCell(kDevices + 5, 10), nullptr) << "no such row";
}

TEST_F(DeviceManagerPage, TheThreeSearchesPassTheirModeAndDisableTheTable) {
  page();
  QSignalSpy states(&m_search, &CSearchDeviceThread::searchStateChanged);
  const std::pair<const char*, int> buttons[] = {
      {"ReSearchBtn", 0}, {"pushButtonipv6Search", 1}, {"pushButtonOnvifSearch", 2}};
  for (const auto& [name, mode] : buttons) {
    facadetest::fakeEngine().takeCalls();
    pageButton(name)->click();
    ASSERT_TRUE(m_search.join());
    // join() ends the thread, but the table is switched on again by a signal handled in this
    // thread's event loop. Two state changes, on and off, show that the whole search was seen and
    // not just a table not yet disabled.
    ASSERT_TRUE(
        kelmtest::waitFor([&] { return page().searchedTable()->isEnabled() && states.count() >= 2; }));
    EXPECT_EQ(calls("SearchDevice"),
              std::vector<std::string>{"SearchDevice(1024,0,6000," + std::to_string(mode) + ")"})
        << name;
    // Without this the next round's wait for two state changes would be met by the old ones.
    states.clear();
  }
}

// Uses no fixture, so it installs the fake engine before the singletons are first asked for and
// takes everything down by hand at the end.
TEST(SearchThread, SignalsComeInOrderAndARunningSearchStartsNoSecond) {
  widgettest::app();
  facadetest::fakeEngine().reset();
  FacadeServices services;
  services.engine = facadetest::fakeEngineApi();
  CGlobalLogic::installServices(services);
  CModelManager::Instance();
  // The fake search returns at once: a held lock keeps it running.
  facadetest::fakeEngine().mutex.lock();
  {
    CSearchDeviceThread thread;
    QStringList order;
    // Direct connections run in the emitting thread at once, so the list shows the true order
    // without an event loop. The list is read after join(), when nobody writes to it any more.
    QObject::connect(
        &thread, &CSearchDeviceThread::searchStateChanged, &thread,
        [&](bool on) { order << (on ? "state(true)" : "state(false)"); }, Qt::DirectConnection);
    QObject::connect(
        &thread, &CSearchDeviceThread::searchStarted, &thread, [&] { order << "started"; },
        Qt::DirectConnection);
    QObject::connect(
        &thread, &CSearchDeviceThread::searchEnded, &thread, [&] { order << "ended"; }, Qt::DirectConnection);
    EXPECT_EQ(thread.startSearch(3000, 1), 1);
    ASSERT_TRUE(kelmtest::waitFor([&] { return thread.isRunning(); }));
    // The refused start also returns 1, so the result does not tell the two apart. The log does:
    // it holds the 3000 and mode 1 of the first call and nothing of 9000.
    EXPECT_EQ(thread.startSearch(9000, 2), 1) << "no second search while one runs";
    // Must come before join(), which would otherwise wait for a search that is itself waiting for
    // this lock.
    facadetest::fakeEngine().mutex.unlock();
    ASSERT_TRUE(thread.join());
    EXPECT_EQ(order, (QStringList{"state(true)", "started", "state(false)", "ended"}));
    EXPECT_EQ(facadetest::fakeEngine().callsOf("SearchDevice"),
              (std::vector<std::string>{"SearchDevice(1024,0,3000,1)"}));
  }
  CModelManager::UnInstance();
  CGlobalLogic::UnInstance();
  CGlobalLogic::installServices(FacadeServices{});
}

}  // namespace

// In a narrow window every column still shows its whole title: the tables
// scroll instead.
TEST_F(DeviceManagerPage, ColumnsAreNeverNarrowerThanTheirTitles) {
  // Narrower than the 1100 pixels the fixture gives the page, so the columns come under pressure.
  // The events must run before the new widths can be read.
  page().resize(700, 600);
  settle();
  for (QTableView* table : page().findChildren<QTableView*>()) {
    const QHeaderView* header = table->horizontalHeader();
    // Column 0 holds the check boxes and is left out. Hidden and untitled columns are passed over
    // below, as they have no title that could be cut off.
    for (int column = 1; column < header->count(); ++column) {
      if (header->isSectionHidden(column) ||
          table->model()->headerData(column, Qt::Horizontal).toString().isEmpty())
        continue;
      // The hint is the width the header itself needs for the title, so the check holds for any
      // font or style.
      EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
          << table->objectName().toStdString() << " column " << column;
    }
  }
}
