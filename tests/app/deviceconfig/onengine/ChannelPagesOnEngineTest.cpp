// The channel pages on the real engine against a simulated hybrid
// recorder, as an operator uses them: the digital channel page opened for
// the device shows its digital channels, a channel's tour time changed and
// applied reaches the device's record and shows again when the page is
// reopened, and a tour time beyond its range is held to it; the remote
// channel dialog searches the recorder's network by protocol, and an
// address for a found camera that is no address shows its message and
// sends nothing, while a valid one moves the camera. A setting changed for
// "All" reaches every digital channel while each keeps its own cameras and
// link mode. A decoder's page, shown after a recorder's, lists none of the
// recorder's cameras.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include "CGlobalLogic.h"
#include "ConfigOnEngineTest.h"
#include "OpenConfigPage.h"
#include "WaitFor.h"
#include "binding/ConfigRecordBinder.h"
#include "channel/CDigitalChannelConfig.h"
#include "channel/CRemoteChannelDlg.h"
#include "channel/CRemoteNetSetDlg.h"
#include "channel/RemoteDeviceRecords.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "panel/CDeviceConfigPanel.h"
#include "tessel/TesselCommands.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

using Page = CDigitalChannelConfig;

class ChannelPagesOnEngine : public configtest::ConfigOnEngineTest {
 protected:
  static void SetUpTestSuite() {
    startSimulator(1, {"--device-type", "3", "--analog", "4", "--digital", "4"});
  }
  static void TearDownTestSuite() { stopSimulator(); }

  // The pages registered and a recorder offering digital cameras, whose
  // channels have remote devices, added: its id (0: not added).
  int addHybridRecorder() {
    registerConfigPages(ConfigPageTable::instance());
    if (!sim().ok("capprofile 1 recorder")) return 0;
    return addDevice(1, QStringLiteral("Hybrid"));
  }
  // The digital channel page of device's (or its channel's) function button, loaded.
  static Page* openDigitalChannels(CDeviceConfigWidget& dialog, int device, int channel = -1) {
    return qobject_cast<Page*>(
        configtest::openConfigPage(dialog, device, channel, ConfigFunctionId::DigitalChannel));
  }
  static std::string tourTimeOnDevice(int channel) {
    return sim().command("config 1 " + std::to_string(TESSEL_CMD_DIGITAL_CHANNEL) + " -1 " +
                         std::to_string(Page::kBlocksAt + channel * Page::kBlockBytes + Page::kTourTime) +
                         " 4");
  }
  static std::string onDevice(int at, int bytes) {
    return sim().command("config 1 " + std::to_string(TESSEL_CMD_DIGITAL_CHANNEL) + " -1 " +
                         std::to_string(at) + " " + std::to_string(bytes));
  }
  static void save(Page* page) {
    FancyMessageBox::Instance()->setText(QString());
    page->onApply();
    ASSERT_FALSE(page->isEnabled());
    ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
    EXPECT_TRUE(FancyMessageBox::Instance()->text().endsWith(CGlobalLogic::errorString(1)))
        << FancyMessageBox::Instance()->text().toStdString();
  }
};

TEST_F(ChannelPagesOnEngine, ATourTimeReachesTheDeviceAndASearchFindsAndMovesACamera) {
  const int device = addHybridRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  Page* page = openDigitalChannels(dialog, device);
  ASSERT_TRUE(page);
  auto* channel = qobject_cast<QComboBox*>(ConfigRecordBinder::findNamed(page, "comboBoxChannel"));
  auto* tour = qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(page, "lineEditTourTime"));
  ASSERT_TRUE(channel && tour);
  ASSERT_EQ(channel->count(), 5);
  EXPECT_EQ(channel->itemText(0), QStringLiteral("5"));  // after the four analog channels
  EXPECT_EQ(channel->currentText(), QStringLiteral("All"));

  // The second digital channel tours its remote devices.
  channel->setCurrentIndex(1);
  ASSERT_TRUE(tour->isVisibleTo(page));
  EXPECT_EQ(tour->text(), QStringLiteral("30"));
  ASSERT_TRUE(sim().ok("clear 1"));
  tour->setText(QStringLiteral("45"));
  save(page);
  const Json::Value writes = sim().received(1)["configWrites"];
  ASSERT_EQ(writes.size(), 1u) << writes.toStyledString();
  EXPECT_EQ(writes[0]["command"].asInt(), TESSEL_CMD_DIGITAL_CHANNEL);
  EXPECT_EQ(tourTimeOnDevice(1), "OK 2d000000");
  EXPECT_EQ(tourTimeOnDevice(0), "OK 1e000000");

  // Reopened, the channel shows its new tour time; one beyond the range
  // is held to it as it is typed, and so saved.
  page = openDigitalChannels(dialog, device);
  ASSERT_TRUE(page);
  channel->setCurrentIndex(1);
  EXPECT_EQ(tour->text(), QStringLiteral("45"));
  tour->setText(QStringLiteral("900"));
  EXPECT_EQ(tour->text(), QStringLiteral("600"));
  save(page);
  EXPECT_EQ(tourTimeOnDevice(1), "OK 58020000");
  widgettest::saveScreenshot(dialog, QStringLiteral("_digital"));

  // The remote channel dialog searches the recorder's network for all protocols.
  CRemoteChannelDlg* remote = page->remoteChannelDialog();
  remote->setChannelInfo(nullptr, 0, 0, device, 1);
  remote->show();
  auto* protocols = remote->findChild<QComboBox*>(QStringLiteral("comboBoxProtocol1"));
  ASSERT_TRUE(protocols);
  ASSERT_TRUE(kelmtest::waitFor([&] { return protocols->findText(QStringLiteral("All")) >= 0; }));
  protocols->setCurrentIndex(protocols->findText(QStringLiteral("All")));
  ASSERT_TRUE(sim().ok("clear 1"));
  remote->onbtnSearch();
  QStandardItemModel* found = remote->resultModel();
  ASSERT_TRUE(kelmtest::waitFor([&] { return found->rowCount() == 4; }));
  const Json::Value searches = sim().received(1)["searches"];
  ASSERT_EQ(searches.size(), 1u) << searches.toStyledString();
  EXPECT_EQ(searches[0]["command"].asInt(), TESSEL_CMD_DEVICE_SEARCH);
  EXPECT_EQ(searches[0]["protocol"].asInt(), 65536);
  EXPECT_EQ(found->item(0, 3)->text(), QStringLiteral("192.168.1.101"));
  widgettest::saveScreenshot(*remote, QStringLiteral("_search"));

  // A found camera given an address that is none: its message, nothing sent.
  remote->onClickedRow(found->index(0, 0));
  CRemoteNetSetDlg* net = remote->netSetDialog();
  bool refused = false;
  QTimer::singleShot(0, net, [&] {
    net->findChild<QLineEdit*>(QStringLiteral("lineEditIPAddress"))->setText(QStringLiteral("300.1.1.1"));
    FancyMessageBox::Instance()->setText(QString());
    net->onbtnOK();
    refused =
        net->isVisible() && FancyMessageBox::Instance()->text() == QStringLiteral("Invalid IP Address!");
    net->onbtnCancel();
  });
  remote->onbtnSetNetConfig();
  EXPECT_TRUE(refused);
  EXPECT_EQ(sim().received(1)["configWrites"].size(), 0u);

  // A valid one moves the camera: the row shows it, and so does the next search.
  QTimer::singleShot(0, net, [&] {
    net->findChild<QLineEdit*>(QStringLiteral("lineEditIPAddress"))->setText(QStringLiteral("192.168.1.150"));
    net->onbtnOK();
  });
  FancyMessageBox::Instance()->setText(QString());
  remote->onbtnSetNetConfig();
  ASSERT_TRUE(kelmtest::waitFor([&] {
    return FancyMessageBox::Instance()->text() == QStringLiteral("Modify Device IP Success!");
  })) << FancyMessageBox::Instance()->text().toStdString();
  EXPECT_EQ(found->item(0, 3)->text(), QStringLiteral("192.168.1.150"));
  const Json::Value changes = sim().received(1)["configWrites"];
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0]["command"].asInt(), TESSEL_CMD_COMM_NET_MODIFY);
  remote->onbtnSearch();
  ASSERT_TRUE(kelmtest::waitFor([&] { return found->rowCount() == 4; }));
  EXPECT_EQ(found->item(0, 3)->text(), QStringLiteral("192.168.1.150"));
  remote->onbtnCancel();
}

// A camera the recorder finds by its MAC is added by its MAC: the dialog's
// OK keeps it in the new entry, the page's row shows it and Apply puts it
// on the device; an OK that names no device says why and the dialog stays.
TEST_F(ChannelPagesOnEngine, ACameraFoundByItsMacIsAddedByItsMac) {
  const int device = addHybridRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  Page* page = openDigitalChannels(dialog, device);
  ASSERT_TRUE(page);
  auto* channel = qobject_cast<QComboBox*>(ConfigRecordBinder::findNamed(page, "comboBoxChannel"));
  channel->setCurrentIndex(0);  // the first digital channel
  auto* rows = qobject_cast<QTableView*>(ConfigRecordBinder::findNamed(page, "tableViewNetConfigList"));
  ASSERT_TRUE(rows);
  const int before = rows->model()->rowCount();
  QString refused;
  QString shown;
  widgettest::whenModal([&](QWidget* modal) {
    auto* remote = qobject_cast<CRemoteChannelDlg*>(modal);
    if (!remote) return;
    auto* searchProtocols = remote->findChild<QComboBox*>(QStringLiteral("comboBoxProtocol1"));
    if (!kelmtest::waitFor([&] { return searchProtocols->findText(QStringLiteral("MAC")) >= 0; })) {
      remote->onbtnCancel();
      return;
    }
    FancyMessageBox::Instance()->setText(QString());
    remote->onbtnOK();
    refused = remote->isVisible() ? FancyMessageBox::Instance()->text() : QStringLiteral("closed");
    searchProtocols->setCurrentIndex(searchProtocols->findText(QStringLiteral("MAC")));
    remote->onbtnSearch();
    QStandardItemModel* found = remote->resultModel();
    if (!kelmtest::waitFor([&] { return found->rowCount() == 1; })) {
      remote->onbtnCancel();
      return;
    }
    remote->onClickedRow(found->index(0, 0));
    shown = remote->findChild<QLineEdit*>(QStringLiteral("lineEditOtherAddress"))->text();
    widgettest::saveScreenshot(*remote, QStringLiteral("_mac"));
    remote->onbtnOK();
  });
  qobject_cast<QAbstractButton*>(ConfigRecordBinder::findNamed(page, "toolButtonAdd"))->click();
  EXPECT_EQ(refused, QStringLiteral("Invalid IP Address!"));
  const QString mac = QStringLiteral("00:12:31:00:01:04");  // the fourth camera found by "All"
  EXPECT_EQ(shown, mac);
  ASSERT_EQ(rows->model()->rowCount(), before + 1);
  EXPECT_EQ(rows->model()->index(before, 3).data().toString(), mac);
  save(page);
  const int entry = Page::kBlocksAt + Page::kEntriesAt + before * RemoteDeviceRecords::kEntryBytes;
  const auto onDevice = [&](int offset, int length) {
    return sim().command("config 1 " + std::to_string(TESSEL_CMD_DIGITAL_CHANNEL) + " -1 " +
                         std::to_string(entry + offset) + " " + std::to_string(length));
  };
  EXPECT_EQ(onDevice(RemoteDeviceRecords::kProtocol, 4), "OK 02000000");
  EXPECT_EQ(onDevice(RemoteDeviceRecords::kAddress, 18),
            "OK " + QByteArray(mac.toLatin1() + '\0').toHex().toStdString());
}

}  // namespace

namespace {

TEST_F(ChannelPagesOnEngine, AllGivesEveryChannelTheChangedSettingAndKeepsEachChannelsCameras) {
  const int device = addHybridRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  Page* page = openDigitalChannels(dialog, device);
  ASSERT_TRUE(page);
  auto* channel = qobject_cast<QComboBox*>(ConfigRecordBinder::findNamed(page, "comboBoxChannel"));
  auto* time = qobject_cast<QComboBox*>(ConfigRecordBinder::findNamed(page, "comboBoxTime"));
  ASSERT_TRUE(channel && time);
  ASSERT_EQ(channel->currentText(), QStringLiteral("All"));
  // The device's channels differ: single and multi link, one to three cameras each.
  std::vector<std::string> blocks;
  for (int c = 0; c < 4; ++c)
    blocks.push_back(onDevice(Page::kBlocksAt + c * Page::kBlockBytes, Page::kBlockBytes));
  ASSERT_NE(blocks[0], blocks[1]);
  ASSERT_EQ(onDevice(Page::kBlocksAt + Page::kBlockBytes + Page::kLinkMode, 4), "OK 01000000");
  ASSERT_TRUE(time->isVisibleTo(page) && time->isEnabled());
  ASSERT_NE(time->currentIndex(), 2);
  time->setCurrentIndex(2);  // "Local Time"
  ASSERT_TRUE(sim().ok("clear 1"));
  save(page);
  ASSERT_EQ(sim().received(1)["configWrites"].size(), 1u);
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(onDevice(Page::kTimeSyncModes + 4 * c, 4), "OK 02000000");
    EXPECT_EQ(onDevice(Page::kBlocksAt + c * Page::kBlockBytes, Page::kBlockBytes), blocks[size_t(c)])
        << "the channel keeps its settings, link mode and cameras";
  }
  widgettest::saveScreenshot(dialog, QStringLiteral("_all"));
}

}  // namespace

namespace {

// A hybrid recorder whose digital channels have cameras, and a decoder of
// four digital channels, which offers no cameras of its own and whose
// record binds none.
class DecoderChannelsOnEngine : public ChannelPagesOnEngine {
 protected:
  static void SetUpTestSuite() {
    startDeviceList(R"({"devices": [
        {"deviceType": 3, "analog": 4, "digital": 4, "capabilityProfile": "recorder"},
        {"deviceType": 3, "analog": 0, "digital": 4}]})");
  }
  static void TearDownTestSuite() { stopDeviceList(); }
};

// The page shown first for a recorder's channel with two cameras, then for
// the decoder, on the device and on one of its channels: the decoder's load
// lists none of the recorder's cameras, and Apply leaves its record as it is.
TEST_F(DecoderChannelsOnEngine, ADecoderListsNoCameraOfTheRecordLoadedBefore) {
  registerConfigPages(ConfigPageTable::instance());
  const int recorder = addDevice(1, QStringLiteral("Hybrid"));
  const int decoder = addDevice(2, QStringLiteral("Decoder"));
  ASSERT_GT(recorder, 0);
  ASSERT_GT(decoder, 0);
  for (const char* skin : {"default", "dark"}) {
    SCOPED_TRACE(skin);
    useSkin(QLatin1String(skin));
    CDeviceConfigWidget dialog;
    dialog.show();
    for (const int decoderChannel : {-1, 1}) {
      SCOPED_TRACE(decoderChannel);
      Page* page = openDigitalChannels(dialog, recorder, 5);
      ASSERT_TRUE(page);
      auto* rows = qobject_cast<QTableView*>(ConfigRecordBinder::findNamed(page, "tableViewNetConfigList"));
      ASSERT_TRUE(rows);
      ASSERT_EQ(rows->model()->rowCount(), 2);  // the second digital channel's two cameras

      const std::string held = recordOnDevice(2, TESSEL_CMD_DIGITAL_CHANNEL, -1);
      ASSERT_EQ(held.substr(0, 3), "OK ");
      page = openDigitalChannels(dialog, decoder, decoderChannel);
      ASSERT_TRUE(page);
      EXPECT_EQ(rows->model()->rowCount(), 0);
      for (int r = 0; r < rows->model()->rowCount(); ++r)
        ADD_FAILURE() << "listed " << rows->model()->index(r, 3).data().toString().toStdString();
      // No channel of the decoder is shown: nothing of the recorder's channel
      // (enabled, synchronised, touring every 30 s) stays, and nothing edits it.
      auto* channel = qobject_cast<QComboBox*>(ConfigRecordBinder::findNamed(page, "comboBoxChannel"));
      ASSERT_TRUE(channel);
      EXPECT_EQ(channel->currentIndex(), -1);
      for (QCheckBox* box : page->findChildren<QCheckBox*>()) {
        if (!box->isVisibleTo(page)) continue;
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
      }
      auto* tour = qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(page, "lineEditTourTime"));
      ASSERT_TRUE(tour);
      EXPECT_FALSE(tour->isVisibleTo(page) && !tour->text().isEmpty()) << tour->text().toStdString();
      for (const char* name : {"comboBoxMode", "toolButtonAdd", "toolButtonDelete"})
        EXPECT_FALSE(ConfigRecordBinder::findNamed(page, name)->isEnabled()) << name;
      widgettest::saveScreenshot(
          dialog, QStringLiteral("_%1_decoder_%2").arg(QLatin1String(skin)).arg(decoderChannel));

      ASSERT_TRUE(sim().ok("clear 2"));
      save(page);
      EXPECT_EQ(sim().received(2)["configWrites"].size(), 1u);
      EXPECT_EQ(firstDifference(held, recordOnDevice(2, TESSEL_CMD_DIGITAL_CHANNEL, -1)), "");
    }
  }
}

}  // namespace
