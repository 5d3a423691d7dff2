// The live tools on the real engine against devicesim (a camera and a
// recorder): PTZ pad, zoom and speed, presets and routes kept by the camera,
// the picture settings record written and read back, a window's snapshot
// through the capture dialog, talk on the recorder and the time sync of
// every device.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtEndian>

#include "CDisplayWidget.h"
#include "CVideoFrame.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "DeviceSim.h"
#include "PageOnEngineTest.h"
#include "QSubWidget.h"
#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "core/facade/CGlobalLogic.h"
#include "core/services/CGlobalData.h"
#include "liveview/tools/CCaptureCycle.h"
#include "liveview/tools/CCaptureDialog.h"
#include "liveview/tools/CLiveDeviceActions.h"
#include "liveview/tools/CLivePtzActions.h"
#include "liveview/tools/CPointTourDialog.h"
#include "liveview/tools/CVideoColorDlg.h"
#include "widgets/editors/CSliderWithLabel.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// The player's error for a PC without an audio input (PLIVEX_ERR_AUDIO).
constexpr int kNoMicrophone = 8;

class ToolsOnEngine : public pagetest::PageOnEngineTest {
 protected:
  static void SetUpTestSuite() { startSimulator(2); }
  static void TearDownTestSuite() { stopSimulator(); }

  void SetUp() override {
    PageOnEngineTest::SetUp();
    const char* names[] = {"Camera", "Recorder"};
    for (int i = 0; i < 2; ++i) {
      sim().clearReceived(i + 1);
      m_devices[i] = addDevice(i + 1, QString::fromLatin1(names[i]));
      ASSERT_GT(m_devices[i], 0);
      // The device models give every device they know a talk state.
      DeviceTalkState talk;
      talk.deviceId = m_devices[i];
      CGlobalData::Instance()->addDeviceTalkState(talk);
    }
    if (FancyMessageBox* toast = FancyMessageBox::Instance()) toast->setText(QString());

    auto* layout = new QVBoxLayout(&m_page);
    m_host = new CDisplayWidget(&m_page, 0, 0, 4);
    layout->addWidget(m_host);
    m_page.resize(800, 600);
    m_page.show();
    QObject::connect(m_logic, &CGlobalLogic::showVideoRsp, m_host, &CDisplayWidget::onOpenVideo);
    QObject::connect(m_logic, &CGlobalLogic::closeVideoRsp, m_host, &CDisplayWidget::onCloseVideo);
  }

  void TearDown() override {
    m_page.hide();
    delete m_host;
    PageOnEngineTest::TearDown();
  }

  // Plays the camera's channel 0 in engine window 0.
  void playCamera() {
    ASSERT_GT(m_logic->startPreview(m_devices[0], 0, 0, 1), 0);
    CVideoWidget* window = m_host->grid()->GetVideoWidget(m_host->grid()->GetWndHandle(0));
    ASSERT_TRUE(kelmtest::waitFor([&] { return window->isPlaying(); }));
  }

  LiveWindow cameraWindow() const { return LiveWindow{0, 0 << 24 | m_devices[0]}; }

  static QString toastText() {
    FancyMessageBox* toast = FancyMessageBox::Instance();
    return toast ? toast->text() : QString();
  }

  static Json::Value ptzReceived(int device) { return sim().received(device)["ptz"]; }

  int m_devices[2] = {};
  QWidget m_page;
  CDisplayWidget* m_host = nullptr;
};

TEST_F(ToolsOnEngine, PadZoomAndSpeedReachTheCameraWithStartAndStop) {
  playCamera();
  CLivePtzActions ptz(&m_page);
  ptz.setWindowSource([this] { return cameraWindow(); });
  ptz.onPTZControl(3, 1);  // right pressed, at the page's first speed
  ptz.onPTZControl(3, 0);  // released
  ptz.onPTZControl(24, 2);
  ptz.onPTZControl(9, 1);  // zoom in
  ptz.onPTZControl(9, 0);
  ptz.onPTZControl(1, 1);  // another direction, now at speed 2
  ptz.onPTZControl(1, 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return ptzReceived(1).size() >= 6; })) << ptzReceived(1);
  const Json::Value received = ptzReceived(1);
  struct Sent {
    int command;
    bool stop;
    int channel;
    bool operator==(const Sent&) const = default;
  };
  std::vector<Sent> sent;
  for (const Json::Value& entry : received)
    sent.push_back({entry["command"].asInt(), entry["stop"].asBool(), entry["channel"].asInt()});
  EXPECT_EQ(sent, (std::vector<Sent>{
                      {3, false, 0}, {3, true, 0}, {9, false, 0}, {9, true, 0}, {1, false, 0}, {1, true, 0}}))
      << received;
  // A move carries the speed in force when it was sent, its stop too.
  for (int i : {0, 1}) EXPECT_EQ(received[i]["p1"].asInt(), 5) << received;
  for (int i : {4, 5}) EXPECT_EQ(received[i]["p1"].asInt(), 2) << received;
  // The lens moves at the operator's speed as well, not at speed 0.
  for (int i : {2, 3}) EXPECT_EQ(received[i]["p1"].asInt(), 2) << received;
}

TEST_F(ToolsOnEngine, PresetsAndRoutesAreKeptByTheCamera) {
  playCamera();
  CLivePtzActions ptz(&m_page);
  ptz.setWindowSource([this] { return cameraWindow(); });
  const auto channel0 = [] { return sim().ptz(1)["0"]; };
  for (int preset : {1, 2, 4}) ptz.onPTZControl(15, preset);
  ASSERT_TRUE(kelmtest::waitFor([&] { return channel0()["presets"].size() == 3; })) << sim().ptz(1);
  // A preset called turns the camera to it.
  ptz.onPTZControl(14, 2);
  ASSERT_TRUE(kelmtest::waitFor([&] { return channel0()["at"].asInt() == 2; })) << sim().ptz(1);
  ptz.onPTZControl(14, 4);
  ASSERT_TRUE(kelmtest::waitFor([&] { return channel0()["at"].asInt() == 4; })) << sim().ptz(1);
  ptz.onPTZControl(16, 4);
  ASSERT_TRUE(kelmtest::waitFor([&] { return channel0()["presets"].size() == 2; })) << sim().ptz(1);

  // The route editor lists the camera's presets and saves route 3 over two.
  ptz.onShowTourEditWidget();
  CPointTourDialog* editor = ptz.routeDialog();
  ASSERT_TRUE(kelmtest::waitFor([&] { return editor->isVisible(); }));
  ASSERT_EQ(editor->view()->model()->rowCount(), 2);
  for (int row = 0; row < 2; ++row)
    editor->view()->model()->setData(editor->view()->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
  editor->stayTimeEditors()[1]->setText(QStringLiteral("7"));
  const int firstStay = editor->stayTimeEditors()[0]->text().toInt();
  ASSERT_GE(firstStay, 5);
  editor->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(QStringLiteral("3"));
  editor->findChild<QPushButton*>(QStringLiteral("NormalToolButton"))->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return toastText() == QStringLiteral("Save Tour Success !"); }))
      << toastText().toStdString();
  ASSERT_TRUE(kelmtest::waitFor([&] { return channel0()["tours"].size() == 1; })) << sim().ptz(1);
  // Route 3 holds the two presets in the list's order with their stay times.
  Json::Value route(Json::arrayValue);
  for (const auto& [preset, stay] : {std::pair{1, firstStay}, std::pair{2, 7}}) {
    Json::Value point(Json::arrayValue);
    point.append(preset);
    point.append(stay);
    route.append(point);
  }
  EXPECT_EQ(channel0()["tours"]["3"], route) << sim().ptz(1);

  ptz.onPTZControl(17, 3);
  ASSERT_TRUE(kelmtest::waitFor([&] { return channel0()["touring"].asInt() == 3; })) << sim().ptz(1);
  // The camera stops the route it is told to stop.
  ptz.onPTZControl(18, 3);
  ASSERT_TRUE(kelmtest::waitFor([&] { return channel0()["touring"].asInt() != 3; })) << sim().ptz(1);
  ptz.onCruiseControl(21, 3, 0, 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return channel0()["tours"].size() == 0; })) << sim().ptz(1);
}

TEST_F(ToolsOnEngine, PictureSettingsAreWrittenAndReadBackEqual) {
  CVideoColorDlg dialog(&m_page);
  QAbstractButton* ok = nullptr;
  for (auto* b : dialog.findChildren<QAbstractButton*>())
    if (b->property("role") == QStringLiteral("btnOK")) ok = b;
  ASSERT_GT(dialog.loadConfig(m_devices[0], 0), 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return ok->isEnabled(); }));
  const QByteArray before = dialog.record();

  auto* contrast = dialog.findChild<CSliderWithLabel*>(QStringLiteral("sliderContrast2"));
  const int newContrast = contrast->value() == 77 ? 78 : 77;
  contrast->setValue(newContrast);
  dialog.findChild<QCheckBox*>(QStringLiteral("checkBoxMirror"))->setChecked(true);
  ok->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return dialog.result() == QDialog::Accepted; }))
      << toastText().toStdString();
  const QByteArray written = dialog.record();
  // The camera took the whole 204-byte record for channel 0, as the two
  // device records it is made of (commands 84 and 94), each accepted.
  const auto channelWrites = [] {
    std::vector<std::pair<int, int>> parts;  // command, bytes
    const Json::Value writes = sim().received(1)["configWrites"];
    for (const Json::Value& w : writes)
      if (w["channel"].asInt() == 0 && w["result"].asInt() == 0)
        parts.emplace_back(w["command"].asInt(), w["size"].asInt());
    return parts;
  };
  EXPECT_TRUE(kelmtest::waitFor([&] { return channelWrites().size() >= 2; }))
      << sim().received(1)["configWrites"];
  EXPECT_EQ(channelWrites(), (std::vector<std::pair<int, int>>{{84, 120}, {94, 84}}))
      << sim().received(1)["configWrites"];

  CVideoColorDlg again(&m_page);
  ASSERT_GT(again.loadConfig(m_devices[0], 0), 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return again.record() != QByteArray(204, '\0'); }));
  EXPECT_EQ(again.record(), written);
  EXPECT_EQ(qFromLittleEndian<qint32>(again.record().constData() + 176), newContrast);
  EXPECT_EQ(qFromLittleEndian<qint32>(again.record().constData() + 44), 1);
  // Every byte the dialog does not show came back as the camera had it.
  for (int i = 0; i < 204; ++i) {
    const bool shown = i == 40 || i == 44 || (i >= 112 && i < 140) || (i >= 172 && i < 200);
    if (!shown) { EXPECT_EQ(written.at(i), before.at(i)) << i; }
  }
  widgettest::saveScreenshot(again);
}

TEST_F(ToolsOnEngine, AWindowsSnapshotIsKeptBySaveAndDeletedByCancel) {
  playCamera();
  CVideoWidget* window = m_host->grid()->GetVideoWidget(m_host->grid()->GetWndHandle(0));
  ASSERT_TRUE(kelmtest::waitFor([&] { return !window->cell()->surface()->grab().isNull(); }));
  CCaptureCycle* cycle = CCaptureCycle::install();
  for (bool save : {true, false}) {
    QString shown;
    widgettest::whenModal([&shown, save, cycle](QWidget* modal) {
      shown = cycle->dialog()->picturePath();
      widgettest::saveScreenshot(*modal, save ? QStringLiteral("_save") : QStringLiteral("_cancel"));
      if (save) {
        modal->findChild<QToolButton*>(QStringLiteral("NormalToolButton"))->click();
      } else {
        qobject_cast<QDialog*>(modal)->reject();
      }
    });
    // One snapshot a round: every one asked for shows the dialog again, and
    // a second one from a repeated ask would wait in a dialog nobody closes.
    m_logic->captureByWnd(0, 0, QString());
    ASSERT_TRUE(kelmtest::waitFor([&] { return !shown.isEmpty() || !toastText().isEmpty(); }))
        << "no snapshot";
    ASSERT_FALSE(shown.isEmpty()) << toastText().toStdString();
    EXPECT_EQ(QFile::exists(shown), save) << shown.toStdString();
  }
}

TEST_F(ToolsOnEngine, TimeSyncReachesEveryDeviceAndTalkTogglesOnTheRecorder) {
  CLiveDeviceActions actions(&m_page, 0);
  std::vector<int> talkResults;
  QObject::connect(m_logic, &CGlobalLogic::openTalkFail, m_logic,
                   [&talkResults](int, int, int result, int) { talkResults.push_back(result); });
  actions.onSyncDeviceTimeByGroup(0);  // the walk lists every device
  EXPECT_TRUE(kelmtest::waitFor(
      [&] { return sim().received(1)["times"].size() >= 1 && sim().received(2)["times"].size() >= 1; }));

  actions.onTalk(m_devices[1], -1);
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return sim().received(2)["talks"].size() == 1 || !talkResults.empty(); }));
  if (!talkResults.empty()) {
    // The engine opens the microphone first; without one the talk is
    // reported failed and nothing is left talking.
    EXPECT_TRUE(kelmtest::waitFor([&] { return CGlobalData::Instance()->talkDevice() == -1; }));
    // Under the private sound server (with-null-audio.sh) an input exists:
    // a failure there is a fault, not a missing microphone.
    ASSERT_EQ(qgetenv("PULSE_SERVER"), QByteArray()) << "the talk failed with " << talkResults[0];
    GTEST_SKIP() << "no audio input on this machine: the talk failed with " << talkResults[0];
  }
  EXPECT_EQ(CGlobalData::Instance()->talkDevice(), m_devices[1]);
  actions.onTalk(m_devices[1], -1);
  EXPECT_EQ(CGlobalData::Instance()->talkDevice(), -1);
  EXPECT_FALSE(CGlobalData::Instance()->deviceTalkState(m_devices[1])->talkOpen);
  EXPECT_EQ(sim().received(2)["talks"].size(), 1u);
}

// A talk whose microphone cannot be opened is no silent success: every window
// of the device says why (the camera's window says nothing), and a window the
// operator closes stops saying it.
TEST_F(ToolsOnEngine, ATalkWithoutAMicrophoneSaysWhyInTheDevicesWindows) {
  QObject::connect(m_logic, &CGlobalLogic::windowMessage, m_host, &CDisplayWidget::onWindowMessage);
  CVideoWnd* grid = m_host->grid();
  auto window = [&](int index) { return grid->GetVideoWidget(grid->GetWndHandle(index)); };
  playCamera();
  for (int channel = 0; channel < 2; ++channel) {
    ASSERT_GT(m_logic->startPreview(m_devices[1], channel, 1 + channel, 1), 0);
    ASSERT_TRUE(kelmtest::waitFor([&] { return window(1 + channel)->isPlaying(); }));
  }

  struct Failure {
    int result = 0;
    int captureError = 0;
  };
  std::vector<Failure> failures;
  QObject::connect(m_logic, &CGlobalLogic::openTalkFail, m_logic,
                   [&failures](int, int, int result, int captureError) {
                     failures.push_back({result, captureError});
                   });
  CLiveDeviceActions actions(&m_page, 0);
  actions.onTalk(m_devices[1], -1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return sim().received(2)["talks"].size() == 1 || !failures.empty(); }));
  if (failures.empty()) {
    for (int index = 0; index < 3; ++index) EXPECT_EQ(window(index)->cell()->message(), QString()) << index;
    actions.onTalk(m_devices[1], -1);
    GTEST_SKIP() << "this machine has a microphone: the talk runs";
  }
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_LT(failures[0].result, 0);
  ASSERT_EQ(failures[0].captureError, kNoMicrophone) << "the player's own reason reaches the program";
  const QString words = CGlobalLogic::captureErrorText(kNoMicrophone);
  EXPECT_EQ(words, "Open Talk Failed: no microphone");
  EXPECT_EQ(CGlobalData::Instance()->talkDevice(), -1);
  EXPECT_EQ(window(0)->cell()->message(), QString()) << "the camera is not the talking device";
  EXPECT_EQ(window(1)->cell()->message(), words);
  EXPECT_EQ(window(2)->cell()->message(), words);
  EXPECT_TRUE(window(1)->isPlaying()) << "the video goes on";
  // The picture covers the cell: the words show on a strip over it.
  auto stripText = [&](int index) {
    QLabel* strip = window(index)->cell()->messageStrip();
    return strip && strip->isVisible() ? strip->text() : QString();
  };
  EXPECT_EQ(stripText(0), QString());
  EXPECT_EQ(stripText(1), words);
  EXPECT_EQ(stripText(2), words);
  widgettest::saveScreenshot(m_page, "-no-microphone");

  m_host->onActiveWnd(1);
  m_host->closeVideo();
  EXPECT_EQ(window(1)->cell()->message(), QString()) << "a closed window says nothing";
  ASSERT_TRUE(kelmtest::waitFor([&] { return !window(1)->isPlaying(); }));
  EXPECT_EQ(window(1)->cell()->message(), QString());
  EXPECT_EQ(stripText(1), QString());
  EXPECT_EQ(window(2)->cell()->message(), words);
  EXPECT_EQ(stripText(2), words);
}

}  // namespace
