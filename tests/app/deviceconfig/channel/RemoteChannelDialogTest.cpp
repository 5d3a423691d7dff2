// The remote channel dialog and its network settings dialog on the fake
// engine, reached through the digital channel page that owns them: the
// protocols a recorder offers, a new entry's defaults, the searches (what
// each sends, what each answer lists, a failed one), the address change and
// what it refuses.
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QStandardItemModel>
#include <QTimer>

#include "ChannelRecordFixture.h"
#include "channel/CRemoteChannelDlg.h"
#include "channel/CRemoteNetSetDlg.h"
#include "core/settings/CMainIni.h"
#include "widgets/Skin.h"
#include "widgets/editors/CMyIpAddrEdit.h"

namespace configtest {
namespace {

namespace R = RemoteDeviceRecords;
using Dialog = CRemoteChannelDlg;

// Plays the recorder's side of the dialog. A test opens the dialog with openNew or setChannelInfo,
// sends the capability answer, which decides the protocols and the kind of search, and then starts
// searches and answers them. Answers are signals of the logic object, told apart by their type: 64
// for capabilities, 65 for either kind of search result. An address change is type 66 and is
// answered by the test itself.
class RemoteChannelDialogTest : public DigitalChannelTest {
 protected:
  // The record's channels start at 8 and the page is bound to 8, so the dialog works on channel 0
  // of the record, the one entryAt(0, 0) addresses.
  void SetUp() override {
    DigitalChannelTest::SetUp();
    load(digitalRecord(2, 8, 0, {}), 8);
  }
  // The page hands out the same dialog each time, so whatever one use leaves behind meets the next
  // one.
  Dialog* dialog() { return m_page.remoteChannelDialog(); }
  template <typename T>
  T* d(const char* name) {
    // Looks in the dialog, where w() looks in the page. A widget of another type than T comes back
    // as null.
    return qobject_cast<T*>(ConfigRecordBinder::findNamed(dialog(), name));
  }
  // The recorder's capability answer, relayed by the page.
  void capabilities(const char* model, bool deviceList = true, bool mac = false, bool nat = false) {
    // The model text starts the block and the flags follow from byte 64. The zero fill ends the
    // text, as only the letters of the model are copied.
    QByteArray info(Dialog::kInfoBytes, '\0');
    info.replace(0, int(qstrlen(model)), model);
    info[64] = 1;
    info[65] = mac ? 1 : 0;
    info[66] = nat ? 1 : 0;
    info[67] = deviceList ? 1 : 0;
    info[68] = 1;
    const char address[] = {char(192), char(168), 1,         20,        char(255), char(255),
                            char(255), 0,         char(192), char(168), 1,         1};
    info.replace(136, 12, QByteArray(address, 12));
    emit m_logic->deviceConfigUpdated(7, -1, 64, info, int(info.size()), 1);
  }
  // A null entry asks for a new one. With rows at 0 the proposed name is chConfig1.
  void openNew(int rows = 0) { dialog()->setChannelInfo(nullptr, rows, 0, 7, 0); }
  // A device-list answer of count entries (the first `written` filled).
  static QByteArray deviceList(int count, int written) {
    QByteArray list(Dialog::kDeviceListBytes, '\0');
    // The announced count is independent of the entries filled in, so a test can claim 1000 over
    // 256 entries, or a negative number.
    putWord(list, 0, count);
    for (int i = 0; i < written; ++i) {
      const int at = 4 + i * Dialog::kFoundEntryBytes;
      list.replace(at, 4, QByteArray("cam") + QByteArray::number(i));
      list[at + 64] = char(192), list[at + 65] = char(168), list[at + 66] = 1, list[at + 67] = char(100 + i);
      putWord(list, at + 212, 34567);
      putWord(list, at + 228, i % 3);  // kinds 0, 1, 2
      list.replace(at + 241, 17, QByteArray("00:12:31:00:01:0") + QByteArray::number(i));
    }
    return list;
  }
  // Device list and local list both arrive as type 65. Which layout the dialog reads depends on
  // the deviceList flag of the capability answer before it. A result of 0 stands for a failed
  // read.
  void searchAnswer(const QByteArray& list, int result = 1) {
    emit m_logic->deviceConfigUpdated(7, -1, 65, list, int(list.size()), result);
  }
};

TEST_F(RemoteChannelDialogTest, TheRecordersModelAndFlagsChooseTheProtocols) {
  // The first case sets both flags and still expects TCP alone: that model overrides them. For the
  // other model, the flags add MAC and NAT after the two protocols it offers anyway.
  struct Case {
    const char* model;
    bool mac, nat;
    QStringList protocols;
    bool enabled;
  } cases[] = {
      {"HVR-R08", true, true, {"TCP"}, false},
      {"HVR-R04", false, false, {"NETIP", "ONVIF"}, true},
      {"HVR-R04", true, true, {"NETIP", "ONVIF", "MAC", "NAT"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    // Each round opens the dialog anew, and the comparison covers the whole list, so items left
    // over from the round before would fail it.
    openNew();
    capabilities(c.model, true, c.mac, c.nat);
    auto* protocol = d<QComboBox>("comboBoxProtocol");
    QStringList shown;
    for (int i = 0; i < protocol->count(); ++i) shown << protocol->itemText(i);
    EXPECT_EQ(shown, c.protocols);
    EXPECT_EQ(protocol->isEnabled(), c.enabled);
  }
  // An entry saved with "TCP" has protocol 0.
  openNew();
  capabilities("HVR-R08");
  d<CMyIpAddrEdit>("lineEditIPAddress")->setText(QStringLiteral("10.0.0.5"));
  dialog()->onbtnOK();
  // The caller provides the buffer, which has to hold a whole entry of kEntryBytes.
  char entry[R::kEntryBytes];
  dialog()->remoteDeviceEntry(entry);
  EXPECT_EQ(RecordBytes::readInt(entry, R::kEntryBytes, R::kProtocol, 4, true), 0);
}

TEST_F(RemoteChannelDialogTest, ANewEntryProposesTheDefaultsAndOkStoresTheForm) {
  openNew(0);
  // Opening the dialog is enough to ask for the capabilities, once, before the test answers.
  EXPECT_EQ(callCount("GetDeviceConfig(7,-1,64,p,216,"), 1u);
  capabilities("HVR-R04");
  EXPECT_EQ(d<QLineEdit>("lineEditCfgName")->text(), QStringLiteral("chConfig1"));
  EXPECT_EQ(d<QLineEdit>("lineEditUserName")->text(), CMainIni::defaultUser());
  EXPECT_EQ(d<QLineEdit>("lineEditPortNum")->text(), CMainIni::defaultPort());
  EXPECT_EQ(d<QLineEdit>("lineEditRemoteChannel")->text(), QStringLiteral("1"));
  // The form counts remote channels from 1 and the entry from 0, so "4" is stored as 3. Text that
  // is no number counts as 0 and is stored as -1; an empty port is stored as 0.
  struct Case {
    const char* remote;
    const char* port;
    int storedRemote;
    int storedPort;
  } cases[] = {{"1", "34567", 0, 34567}, {"x", "", -1, 0}, {"4", "80", 3, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remote);
    d<QLineEdit>("lineEditRemoteChannel")->setText(QLatin1String(c.remote));
    d<QLineEdit>("lineEditPortNum")->setText(QLatin1String(c.port));
    // OK refuses an entry without a device, so the address has to be there before the other two
    // fields can be judged.
    d<CMyIpAddrEdit>("lineEditIPAddress")->setText(QStringLiteral("10.0.0.5"));
    dialog()->onbtnOK();
    char entry[R::kEntryBytes];
    dialog()->remoteDeviceEntry(entry);
    EXPECT_EQ(RecordBytes::readInt(entry, R::kEntryBytes, R::kRemoteChannel, 4, true), c.storedRemote);
    EXPECT_EQ(RecordBytes::readInt(entry, R::kEntryBytes, R::kPort, 4, true), c.storedPort);
    EXPECT_EQ(RecordBytes::readText(entry, R::kEntryBytes, R::kAddress, 131), QStringLiteral("10.0.0.5"));
  }
  widgettest::saveScreenshot(*dialog());
}

// Editing a NAT entry shows the device port, but Cancel leaves the page's
// record as it was.
TEST_F(RemoteChannelDialogTest, CancellingANatEditLeavesTheRecordsPort) {
  // Protocol 3 is NAT, whose address is a series ID and not an IP address. The port of 9000 is
  // there to be recognised again after Cancel.
  load(digitalRecord(2, 8, 0, {{{"n", "SERIAL-1", 0, true, 3, 9000}}}), 8);
  const int at = entryAt(0, 0);
  // The dialog gets a pointer into the page's own record, not a copy. Anything it wrote there
  // before OK would be in the page's next save.
  dialog()->setChannelInfo(m_page.configBuffer() + at, 0, 0, 7, 0);
  capabilities("HVR-R04", true, false, true);
  EXPECT_TRUE(d<QLineEdit>("lineEditOtherAddress")->isVisibleTo(dialog()));
  EXPECT_EQ(d<QLineEdit>("lineEditOtherAddress")->text(), QStringLiteral("SERIAL-1"));
  EXPECT_FALSE(d<QLineEdit>("lineEditPortNum")->isVisibleTo(dialog()));
  dialog()->onbtnCancel();
  EXPECT_EQ(wordAt(buffer(), at + R::kPort), 9000);
  // Accepted, the series ID stays the entry's address.
  dialog()->setChannelInfo(m_page.configBuffer() + at, 0, 0, 7, 0);
  // The NAT item is offered only when the capability answer reports it, so the entry's protocol
  // needs the nat flag here to be shown again.
  capabilities("HVR-R04", true, false, true);
  dialog()->onbtnOK();
  char entry[R::kEntryBytes];
  dialog()->remoteDeviceEntry(entry);
  EXPECT_EQ(RecordBytes::readText(entry, R::kEntryBytes, R::kAddress, 131), QStringLiteral("SERIAL-1"));
  // The port field is hidden for NAT, and what OK stores is the default port, no longer the 9000
  // of the record.
  EXPECT_EQ(RecordBytes::readInt(entry, R::kEntryBytes, R::kPort, 4, true), CMainIni::defaultPort().toInt());
}

TEST_F(RemoteChannelDialogTest, EachSearchProtocolSendsItsValueAndItsAnswerFillsTheTable) {
  openNew();
  capabilities("HVR-R04", true, true);
  auto* protocol = d<QComboBox>("comboBoxProtocol1");
  QStringList shown;
  for (int i = 0; i < protocol->count(); ++i) shown << protocol->itemText(i);
  ASSERT_EQ(shown, (QStringList{"NETIP", "ONVIF", "MAC", "All"}));
  // In the order of the list above: index 0 sends 129 for NETIP, index 3 sends 65536 for "All".
  // Changing the order of the protocols means changing this array too.
  const int sent[] = {129, 65534, 65535, 65536};
  for (int i = 0; i < 4; ++i) {
    protocol->setCurrentIndex(i);
    dialog()->onbtnSearch();
    EXPECT_EQ(callCount("GetDeviceConfig(7,-1,65,p,137220," + std::to_string(sent[i]) + ")"), 1u) << i;
    // An empty list ends each search before the next one starts, so none is left pending.
    searchAnswer(deviceList(0, 0));
  }
  QStandardItemModel* model = dialog()->resultModel();
  // The count is held to what the list can contain: 1000 gives 256 rows and -4 gives none. As -4
  // comes right after the 256 rows, it also shows that an answer clears the rows before it.
  struct Case {
    int count;
    int written;
    int rows;
  } cases[] = {{0, 0, 0}, {3, 3, 3}, {1000, 256, 256}, {-4, 0, 0}};
  auto* table = d<QWidget>("tableViewDevice");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    dialog()->onbtnSearch();
    // The table stays disabled while a search is pending, so no row of the old result can be
    // clicked while its replacement is on the way.
    EXPECT_FALSE(table->isEnabled());
    searchAnswer(deviceList(c.count, c.written));
    EXPECT_TRUE(table->isEnabled());
    EXPECT_EQ(model->rowCount(), c.rows);
  }
  // The last case left the table empty, so it is filled again for the checks of single cells.
  dialog()->onbtnSearch();
  searchAnswer(deviceList(3, 3));
  ASSERT_EQ(model->rowCount(), 3);
  // Column 3 holds the address, whose last byte is 100 plus the index 2; column 5 holds the port.
  EXPECT_EQ(model->item(2, 3)->text(), QStringLiteral("192.168.1.102"));
  EXPECT_EQ(model->item(2, 5)->text(), QStringLiteral("34567"));
  widgettest::saveScreenshot(*dialog());

  // A failed search enables the table again and says so.
  dialog()->onbtnSearch();
  // Clearing the message first ties the text read below to this answer.
  clearToast();
  searchAnswer(QByteArray(), 0);
  EXPECT_TRUE(table->isEnabled());
  EXPECT_EQ(toast(), QStringLiteral("Search Failed!"));
  // So does a list too short to be one.
  dialog()->onbtnSearch();
  clearToast();
  // This answer reports success, so its size alone must make it fail. Read as a count, its first
  // word would be 16843009.
  searchAnswer(QByteArray(100, '\1'));
  EXPECT_TRUE(table->isEnabled());
  EXPECT_EQ(toast(), QStringLiteral("Search Failed!"));
}

// A clicked device-list row fills the address and port and chooses the
// protocol its kind asks for: NAT for every kind where the recorder offers
// it; a MAC device's address is its MAC, which the address editor cannot
// hold.
TEST_F(RemoteChannelDialogTest, AClickedFoundDeviceChoosesTheProtocolOfItsKind) {
  // The network settings follow the kind even when NAT overrides the protocol: kind 0 keeps them
  // enabled and kind 1 does not. Kind 128 is treated like kind 1.
  struct Case {
    bool mac, nat;
    int kind;
    const char* protocol;
    bool netConfig;
    const char* caption;
  } cases[] = {
      {true, false, 0, "NETIP", true, "IPAddress"}, {true, false, 1, "ONVIF", false, "IPAddress"},
      {true, false, 2, "MAC", true, "MACAddress"},  {true, false, 128, "ONVIF", false, "IPAddress"},
      {true, true, 0, "NAT", true, "SeriesID"},     {true, true, 1, "NAT", false, "SeriesID"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.nat);
    openNew();
    capabilities("HVR-R04", true, c.mac, c.nat);
    dialog()->onbtnSearch();
    QByteArray list = deviceList(1, 1);
    // The offset skips the count word at the front and reaches the kind of entry 0, which
    // deviceList had set to 0.
    putWord(list, 4 + 228, c.kind);
    searchAnswer(list);
    ASSERT_EQ(dialog()->resultModel()->rowCount(), 1);
    // The click is on column 2 here and on column 0 in other tests: the row decides, not the cell.
    dialog()->onClickedRow(dialog()->resultModel()->index(0, 2));
    EXPECT_EQ(d<QComboBox>("comboBoxProtocol")->currentText(), QLatin1String(c.protocol));
    EXPECT_EQ(d<QWidget>("toolButtonNetCommonConfig")->isEnabled(), c.netConfig);
    EXPECT_EQ(d<QLabel>("labelIPAddress")->text(), QLatin1String(c.caption));
    // A MAC device is named by its MAC, in the editor that holds text.
    const bool text = c.kind == 2 || c.nat;
    // Exactly one of the two address editors is visible at a time.
    EXPECT_EQ(d<QWidget>("lineEditOtherAddress")->isVisibleTo(dialog()), text);
    EXPECT_EQ(d<QWidget>("lineEditIPAddress")->isVisibleTo(dialog()), !text);
    if (c.kind == 2) {
      EXPECT_EQ(d<QLineEdit>("lineEditOtherAddress")->text(), QStringLiteral("00:12:31:00:01:00"));
    } else {
      // With NAT this editor is hidden, yet it still takes the found device's IP address.
      EXPECT_EQ(d<CMyIpAddrEdit>("lineEditIPAddress")->text(), QStringLiteral("192.168.1.100"));
    }
    EXPECT_EQ(d<QLineEdit>("lineEditPortNum")->text(), QStringLiteral("34567"));
  }
}

// OK takes an entry only with its device named, and keeps a MAC device's
// MAC in the entry: edited again, it shows there. Without a device OK says
// why and the dialog stays open.
TEST_F(RemoteChannelDialogTest, AMacEntryKeepsItsMacAndOkWithoutADeviceSaysWhy) {
  openNew();
  capabilities("HVR-R04", true, true, false);
  // The dialog has to be visible from the start, or the check that a refused OK leaves it open
  // would prove nothing.
  dialog()->show();
  // A MAC of spaces is refused just like an empty one.
  struct Refused {
    const char* protocol;
    const char* typed;  // into the editor the protocol shows
    const char* message;
  } refusals[] = {
      {"NETIP", "", "Invalid IP Address!"},
      {"MAC", "", "Invalid MAC Address!"},
      {"MAC", "   ", "Invalid MAC Address!"},
  };
  for (const Refused& r : refusals) {
    SCOPED_TRACE(std::string(r.protocol) + " '" + r.typed + "'");
    d<QComboBox>("comboBoxProtocol")->setCurrentText(QLatin1String(r.protocol));
    // The text must go into the editor the protocol shows; the other one does not name the device.
    if (qstrcmp(r.protocol, "MAC") == 0) {
      d<QLineEdit>("lineEditOtherAddress")->setText(QLatin1String(r.typed));
    } else {
      d<CMyIpAddrEdit>("lineEditIPAddress")->setText(QLatin1String(r.typed));
    }
    clearToast();
    dialog()->onbtnOK();
    EXPECT_EQ(toast(), QLatin1String(r.message));
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_NE(dialog()->result(), QDialog::Accepted);
  }
  // A found MAC device: OK takes it by its MAC.
  dialog()->onbtnSearch();
  QByteArray list = deviceList(1, 1);
  // Kind 2 makes the found device a MAC device, so the click below chooses MAC and fills in
  // 00:12:31:00:01:00.
  putWord(list, 4 + 228, 2);
  searchAnswer(list);
  dialog()->onClickedRow(dialog()->resultModel()->index(0, 0));
  clearToast();
  dialog()->onbtnOK();
  // No message at all: the refusals above each left one.
  EXPECT_EQ(toast(), QString());
  EXPECT_EQ(dialog()->result(), QDialog::Accepted);
  char entry[R::kEntryBytes];
  dialog()->remoteDeviceEntry(entry);
  EXPECT_EQ(RecordBytes::readInt(entry, R::kEntryBytes, R::kProtocol, 4, true), 2);
  EXPECT_EQ(RecordBytes::readText(entry, R::kEntryBytes, R::kAddress, R::kAddressBytes),
            QStringLiteral("00:12:31:00:01:00"));
  // Edited again, the MAC shows as the entry's device.
  dialog()->setChannelInfo(entry, 0, 0, 7, 0);
  // The mac flag matters here: without it the list has no MAC item for the stored protocol 2.
  capabilities("HVR-R04", true, true, false);
  EXPECT_EQ(d<QComboBox>("comboBoxProtocol")->currentText(), QStringLiteral("MAC"));
  EXPECT_EQ(d<QLabel>("labelIPAddress")->text(), QStringLiteral("MACAddress"));
  EXPECT_EQ(d<QLineEdit>("lineEditOtherAddress")->text(), QStringLiteral("00:12:31:00:01:00"));
  widgettest::saveScreenshot(*dialog());
  dialog()->onbtnCancel();
}

// An edited entry of kind 3 locks what would change the device it names;
// the next use of the dialog unlocks it.
TEST_F(RemoteChannelDialogTest, AnEntryOfKindThreeLocksItsDeviceControls) {
  // The third value is the entry's kind. The address is an ordinary one, so the locks below come
  // from the kind alone.
  load(digitalRecord(2, 8, 0, {{{"z", "10.0.0.9", 3}}}), 8);
  dialog()->setChannelInfo(m_page.configBuffer() + entryAt(0, 0), 0, 0, 7, 0);
  capabilities("HVR-R04");
  for (const char* name : {"toolButtonSearch", "comboBoxDevType", "lineEditRemoteChannel", "comboBoxProtocol",
                           "toolButtonNetCommonConfig"})
    EXPECT_FALSE(d<QWidget>(name)->isEnabled()) << name;
  EXPECT_EQ(d<CMyIpAddrEdit>("lineEditIPAddress")->text(), QStringLiteral("10.0.0.9"));
  // Its kind has no item: OK keeps it.
  dialog()->onbtnOK();
  char entry[R::kEntryBytes];
  dialog()->remoteDeviceEntry(entry);
  EXPECT_EQ(RecordBytes::readInt(entry, R::kEntryBytes, R::kDeviceType, 4, true), 3);
  openNew();
  capabilities("HVR-R04");
  // The network settings button is left out of this list, since its state also depends on the
  // device clicked in the results.
  for (const char* name :
       {"toolButtonSearch", "comboBoxDevType", "lineEditRemoteChannel", "comboBoxProtocol"})
    EXPECT_TRUE(d<QWidget>(name)->isEnabled()) << name;
}

TEST_F(RemoteChannelDialogTest, TheLocalListIsAskedForTheDeviceAndListsItsDevicesByAddress) {
  openNew();
  capabilities("HVR-R04", false);
  dialog()->onbtnSearch();
  // Without the device-list flag a search passes -1 in place of a protocol value and asks for
  // 72000 bytes. The local list has its own layout: slots of kNetBytes from the very start, with
  // no count word.
  EXPECT_EQ(callCount("GetDeviceConfig(7,-1,65,p,72000,-1)"), 1u);
  QByteArray local(Dialog::kLocalBytes, '\0');
  // Fills one slot with a name at its start and the address 192.168.1.last at byte 64.
  const auto put = [&](int slot, int last, const char* name) {
    const int at = slot * R::kNetBytes;
    local.replace(at, int(qstrlen(name)), name);
    local[at + 64] = char(192), local[at + 65] = char(168), local[at + 66] = 1, local[at + 67] = char(last);
  };
  put(0, 10, "ten");
  put(1, 9, "nine");
  put(2, 10, "ten again");  // the same address: the later entry
  searchAnswer(local);
  QStandardItemModel* model = dialog()->resultModel();
  // The empty slots after them are no devices.
  ASSERT_EQ(model->rowCount(), 2);
  // Three slots give two rows, because slot 2 has the address of slot 0 and takes its place. The
  // row for .9 comes before the one for .10, which an order by text would reverse.
  EXPECT_EQ(model->item(0, 1)->text(), QStringLiteral("nine"));
  EXPECT_EQ(model->item(1, 1)->text(), QStringLiteral("ten again"));
  dialog()->onClickedRow(model->index(1, 0));
  EXPECT_EQ(d<CMyIpAddrEdit>("lineEditIPAddress")->text(), QStringLiteral("192.168.1.10"));
}

TEST_F(RemoteChannelDialogTest, AnAddressChangeGoesForAClickedRowAndItsResultUpdatesIt) {
  openNew();
  capabilities("HVR-R04", true, true);
  CRemoteNetSetDlg* net = dialog()->netSetDialog();
  // No row clicked: nothing to change.
  bool opened = false;
  // Queued before the call below, as a dialog that did open would block it. In that case the timer
  // runs in the dialog's loop and cancels it, so the test fails instead of hanging.
  QTimer::singleShot(0, net, [&] {
    opened = net->isVisible();
    if (opened) net->onbtnCancel();
  });
  dialog()->onbtnSetNetConfig();
  // When no dialog opens, nothing has run the timer yet. This does, so that opened is really set
  // from what the timer saw.
  QCoreApplication::processEvents();
  EXPECT_FALSE(opened);
  dialog()->onbtnSearch();
  searchAnswer(deviceList(3, 3));
  QStandardItemModel* model = dialog()->resultModel();
  dialog()->onClickedRow(model->index(0, 0));
  // This runs while onbtnSetNetConfig waits in the open dialog. It checks that the form starts
  // from the clicked row, types a new address and presses OK, which lets the call return.
  QTimer::singleShot(0, [&] {
    opened = net->isVisible();
    EXPECT_EQ(net->findChild<QLineEdit*>(QStringLiteral("lineEditIPAddress"))->text(),
              QStringLiteral("192.168.1.100"));
    net->findChild<QLineEdit*>(QStringLiteral("lineEditIPAddress"))->setText(QStringLiteral("192.168.1.77"));
    net->onbtnOK();
  });
  dialog()->onbtnSetNetConfig();
  EXPECT_TRUE(opened);
  EXPECT_EQ(callCount("SetDeviceConfig(7,0,66,p,220)"), 1u);
  clearToast();
  // Sending the write is not yet success. The test plays the device's answer, and after a result
  // of 1 both the row and the address editor show the new address.
  emit m_logic->deviceConfigSaved(7, 0, 66, 1);
  EXPECT_EQ(toast(), QStringLiteral("Modify Device IP Success!"));
  EXPECT_EQ(model->item(0, 3)->text(), QStringLiteral("192.168.1.77"));
  EXPECT_EQ(d<CMyIpAddrEdit>("lineEditIPAddress")->text(), QStringLiteral("192.168.1.77"));
  // A second change of the row starts from the block the first handed back.
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(net->findChild<QLineEdit*>(QStringLiteral("lineEditIPAddress"))->text(),
              QStringLiteral("192.168.1.77"));
    net->onbtnOK();
  });
  dialog()->onClickedRow(model->index(0, 0));
  dialog()->onbtnSetNetConfig();
  clearToast();
  // A result of -1 is a failure: it gets the other message and the row keeps its address.
  emit m_logic->deviceConfigSaved(7, 0, 66, -1);
  EXPECT_EQ(toast(), QStringLiteral("Modify Device IP failed!"));
  EXPECT_EQ(model->item(0, 3)->text(), QStringLiteral("192.168.1.77"));
}

TEST_F(RemoteChannelDialogTest, TheNetworkSettingsRefuseABadAddressAndBuildTheRecord) {
  CRemoteNetSetDlg* net = dialog()->netSetDialog();
  // The test sets the recorder's addresses and the entry's address itself, before show(). With
  // fromSearch false, the form comes up with the entry's 10.0.0.2.
  net->recorderAddress = {192, 168, 1, 20};
  net->recorderNetMask = {255, 255, 255, 0};
  net->recorderGateway = {192, 168, 1, 1};
  net->fromSearch = false;
  net->entryAddress = QStringLiteral("10.0.0.2");
  net->show();
  auto* address = net->findChild<QLineEdit*>(QStringLiteral("lineEditIPAddress"));
  auto* mask = net->findChild<QLineEdit*>(QStringLiteral("lineEditNetMask"));
  auto* gateway = net->findChild<QLineEdit*>(QStringLiteral("lineEditDefaultGateWay"));
  EXPECT_EQ(address->text(), QStringLiteral("10.0.0.2"));
  // Auto proposes the address after the recorder's, 20 + 1 = 21, and takes over its mask and
  // gateway.
  net->onBtnAuto();
  EXPECT_EQ(address->text(), QStringLiteral("192.168.1.21"));
  EXPECT_EQ(mask->text(), QStringLiteral("255.255.255.0"));
  EXPECT_EQ(gateway->text(), QStringLiteral("192.168.1.1"));
  // There is no last byte above 255, so here Auto goes one down, to 254.
  net->recorderAddress = {192, 168, 1, 255};
  net->onBtnAuto();
  EXPECT_EQ(address->text(), QStringLiteral("192.168.1.254"));
  widgettest::saveScreenshot(*net);
  // A part above 255, too few parts, letters, too many parts and nothing at all. "10" and "1.2"
  // matter because some address parsers accept such short forms.
  for (const char* bad : {"300.1.1.1", "10", "1.2", "a.b.c.d", "1.2.3.4.5", ""}) {
    SCOPED_TRACE(bad);
    address->setText(QLatin1String(bad));
    clearToast();
    net->onbtnOK();
    EXPECT_EQ(toast(), QStringLiteral("Invalid IP Address!"));
    EXPECT_TRUE(net->isVisible());
  }
  address->setText(QStringLiteral("192.168.1.30"));
  // Forty letters for a field of 32 bytes: the name is cut to 32 and fills the field without a
  // terminating zero.
  net->findChild<QLineEdit*>(QStringLiteral("lineEditUserName"))->setText(QString(40, QLatin1Char('u')));
  net->onbtnOK();
  EXPECT_FALSE(net->isVisible());
  const auto& s = net->ipSet();
  const QByteArray sent(s.data(), int(s.size()));
  EXPECT_EQ(wordAt(sent, CRemoteNetSetDlg::kIpsEncoding), 1);
  // The network block starts at byte 8 of the record and its address at byte 64 of the block, so 8
  // + 67 is the last byte of 192.168.1.30.
  EXPECT_EQ(uchar(sent[8 + 67]), 30);
  EXPECT_EQ(sent.mid(CRemoteNetSetDlg::kIpsUserName, 32), QByteArray(32, 'u'));
  // Not from a search: the device's ports as a fresh device has them.
  EXPECT_EQ(wordAt(sent, 8 + R::kWebPort), 80);
  EXPECT_EQ(wordAt(sent, 8 + R::kTcpPort), 34567);
  EXPECT_EQ(wordAt(sent, 8 + R::kSecureWebPort), 8443);
  EXPECT_EQ(wordAt(sent, 8 + R::kUdpPort), 34562);
  EXPECT_EQ(wordAt(sent, 8 + R::kMaxConnections), 10);
  // The dialog's own block keeps its values.
  EXPECT_EQ(RecordBytes::readInt(net->netBlock.data(), R::kNetBytes, R::kWebPort, 4, true), 0);

  // Three named hosts take the password's Base64 form, up to 21 bytes of it.
  struct Case {
    // The host name must match as a whole and in its case: the lower-case form and the one with a
    // word added store the password as typed. 21 bytes become 28 Base64 characters, while 22 would
    // become 32 and leave no room for a terminator in the 32-byte field.
    const char* host;
    const char* password;
    bool accepted;
    const char* stored;
  } cases[] = {{"Hikvision", "secret", true, "c2VjcmV0"},
               {"hikvision", "secret", true, "secret"},
               {"Hikvision camera", "secret", true, "secret"},
               {"Dahua", "123456789012345678901", true, "MTIzNDU2Nzg5MDEyMzQ1Njc4OTAx"},
               {"Jovision", "1234567890123456789012", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    // The name is copied without its terminator, so the block is cleared first. Otherwise a name
    // of 5 bytes would keep the tail of the 16-byte one before it.
    net->netBlock.fill(0);
    std::memcpy(net->netBlock.data(), c.host, qstrlen(c.host));
    net->show();
    // A valid address in every round leaves the password as the only reason for a refusal.
    address->setText(QStringLiteral("192.168.1.30"));
    net->findChild<QLineEdit*>(QStringLiteral("lineEditPassword"))->setText(QLatin1String(c.password));
    clearToast();
    net->onbtnOK();
    EXPECT_EQ(!net->isVisible(), c.accepted);
    if (!c.accepted) {
      EXPECT_FALSE(toast().isEmpty());
      net->onbtnCancel();
      continue;
    }
    const QByteArray stored(net->ipSet().data() + CRemoteNetSetDlg::kIpsPassword, 32);
    // The field is read at its full 32 bytes, zeros included, and cut at the first zero. A field
    // without one is compared whole.
    const qsizetype end = stored.indexOf('\0');
    EXPECT_EQ(stored.left(end < 0 ? stored.size() : end), QByteArray(c.stored));
  }
}

// The page and its dialogs in the dark skin, for a look at their texts.
TEST_F(RemoteChannelDialogTest, ThePageAndItsDialogsInTheDarkSkin) {
  useSkin(QStringLiteral("dark"));
  // Bound to -1 with four channels, the page shows "All", which lists no cameras.
  load(digitalRecord(4, 8, 1, {{{"first", "10.0.0.1"}, {"second", "10.0.0.2", 3}}}), -1);
  saveOnPanel(m_page, QStringLiteral("_page"));
  openNew(2);
  capabilities("HVR-R04", true, true);
  dialog()->onbtnSearch();
  searchAnswer(deviceList(3, 3));
  dialog()->show();
  widgettest::saveScreenshot(*dialog(), QStringLiteral("_remote"));
  // The third found device is found by its MAC.
  dialog()->onClickedRow(dialog()->resultModel()->index(2, 0));
  EXPECT_EQ(d<QLineEdit>("lineEditOtherAddress")->text(), QStringLiteral("00:12:31:00:01:02"));
  widgettest::saveScreenshot(*dialog(), QStringLiteral("_remote_mac"));
  CRemoteNetSetDlg* net = dialog()->netSetDialog();
  net->show();
  // Delivers the layout requests that show() leaves posted, so the positions compared below are
  // settled.
  QCoreApplication::sendPostedEvents();
  // Auto, OK and Cancel stand apart.
  const char* const row[] = {"toolButtonAuto", "toolButtonOK", "toolButtonCancel"};
  for (int i = 0; i + 1 < 3; ++i) {
    const QWidget* left = ConfigRecordBinder::findNamed(net, row[i]);
    const QWidget* right = ConfigRecordBinder::findNamed(net, row[i + 1]);
    ASSERT_TRUE(left && right) << row[i];
    // right() is the last pixel inside the widget, hence the extra 1. A button at x 10 with width
    // 20 ends at 29: a neighbour at 30 touches it and gives 0, one at 31 gives 1.
    EXPECT_GT(right->x() - left->geometry().right() - 1, 0) << row[i];
  }
  widgettest::saveScreenshot(*net, QStringLiteral("_net"));
  net->hide();
  dialog()->hide();
  // Opening the network settings and hiding both dialogs leaves the search result in place.
  EXPECT_EQ(dialog()->resultModel()->rowCount(), 3);
}

// The dialog's sunken separator is drawn in the skin's two border shades in
// either skin: the dark skin drew it with the light half white.
TEST_F(RemoteChannelDialogTest, TheSunkenSeparatorTakesTheSkinsBorderShades) {
  for (const char* skin : {"default", "dark"}) {
    SCOPED_TRACE(skin);
    useSkin(QLatin1String(skin));
    openNew();
    capabilities("HVR-R04");
    dialog()->show();
    QCoreApplication::processEvents();
    auto* line = d<QFrame>("line");
    ASSERT_TRUE(line && line->isVisible());
    ASSERT_EQ(line->frameShadow(), QFrame::Sunken);
    // In this format each pixel reads as fully opaque, as QColor::rgb() values are, so the two can
    // be compared as plain numbers.
    const QImage image = line->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QSet<QRgb> shades = {skinColor(SkinColor::Border).rgb(), skinColor(SkinColor::DarkBorder).rgb()};
    QSet<QRgb> drawn;
    QSet<QRgb> other;
    // The first and last columns are skipped, so the ends of the line are not judged. Each other
    // pixel goes into one of the two sets.
    for (int y = 0; y < image.height(); ++y)
      for (int x = 1; x + 1 < image.width(); ++x)
        (shades.contains(image.pixel(x, y)) ? drawn : other) << image.pixel(x, y);
    // Equality asks for both shades: a line drawn in only one of them fails as well.
    EXPECT_EQ(drawn, shades) << "a groove of both shades across the dialog";
    EXPECT_LE(other.size(), 1) << "nothing but the groove and the dialog's background";
    widgettest::saveScreenshot(*dialog(), QStringLiteral("_%1").arg(QLatin1String(skin)));
    dialog()->hide();
  }
}

}  // namespace
}  // namespace configtest
