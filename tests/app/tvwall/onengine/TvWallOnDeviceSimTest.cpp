// The TV wall on the real engine against devicesim, as the operator uses it:
// a decoder (4 analog and 4 digital channels) and a camera are added; the
// decoder is dropped on a new scheme, saved and shown again by a new page;
// its display box labels the windows from the decoder's own record, binds the
// camera dropped on the first digital window (the device holds the bytes),
// previews a channel and repaints the window whose video the engine closed;
// a split the decoder refuses keeps the grid; a dropped connection greys the
// decoder on the wall and its return turns it blue.
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QGraphicsSceneDragDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>

#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "DeviceSim.h"
#include "FacadeFakes.h"
#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "core/facade/CoreRunTimeData.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "devicetree/ModelRoles.h"
#include "tvwall/CDecCofingPanel.h"
#include "tvwall/CDecoderDisplayBox.h"
#include "tvwall/CDecoderItem.h"
#include "tvwall/CInputDialog.h"
#include "tvwall/ModelDragRecords.h"
#include "tvwall/QTVWallScene.h"
#include "videogrid/CVideoFrame.h"
#include "videogrid/CVideoWidget.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/QSubWidget.h"
#include "widgets/frames/CDrawerBox.h"
#include "widgets/frames/DragFormats.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/tables/CMyFilterTreeView.h"

namespace {

// Logins, relogins and 1.2 MB records on a loaded machine under sanitizers.
constexpr std::chrono::milliseconds kRounds{60000};
constexpr int kDigitalRecord = 20034;

class TvWallOnDeviceSim : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ASSERT_TRUE(m_home.isValid());
    const QString config = m_home.filePath(QStringLiteral("sim.json"));
    QFile f(config);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"defaults": {"users": [{"name": "admin", "password": ""}]},
      "devices": [
        {"address": "127.0.0.1", "deviceType": 3, "analog": 4, "digital": 4},
        {"address": "127.0.0.1", "deviceType": 2, "analog": 1, "digital": 0}]})");
    f.close();
    kelmtest::DeviceSim::Options options;
    options.devices = 0;
    options.configFile = config.toStdString();
    std::string error;
    ASSERT_TRUE(m_sim.start(options, &error)) << error;
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    CMainIni::reset();
    CMainIni::setAppDir(m_home.path());
    FacadeServices services;  // the real engine's exports
    services.notice = &m_notice;
    services.logs = &m_logs;
    services.runTime = &m_runTime;
    services.dataRoot = m_home.path();
    CGlobalLogic::installServices(services);
    m_models = CModelManager::Instance();
    m_logic = CGlobalLogic::Instance();
    ASSERT_EQ(m_logic->userLogin(QStringLiteral("admin"), QString(), 0), 1);
    ASSERT_TRUE(kelmtest::waitFor([&] {
      for (const Kelm_LogInfo& e : m_logs.entries())
        if (e.LogType == 0 && e.SubLogType == 1) return true;
      return false;
    }));
    QObject::connect(m_logic, &CGlobalLogic::deviceConnected, m_logic,
                     [this](int id) { m_connected.insert(id); });
    const int group = m_logic->addGroup(QStringLiteral("Wall"));
    m_decoder =
        m_logic->addDevice(group, 0, QStringLiteral("127.0.0.1"), m_sim.devicePort(1), QString(),
                           QStringLiteral("admin"), QString(), QStringLiteral("Decoder"), 0, 0, 0, false);
    m_camera =
        m_logic->addDevice(group, 0, QStringLiteral("127.0.0.1"), m_sim.devicePort(2), QString(),
                           QStringLiteral("admin"), QString(), QStringLiteral("Camera"), 0, 0, 0, false);
    ASSERT_GT(m_decoder, 0);
    ASSERT_GT(m_camera, 0);
    ASSERT_TRUE(kelmtest::waitFor([&] { return m_connected.count(m_decoder) && m_connected.count(m_camera); },
                                  kRounds));
  }

  void TearDown() override {
    if (m_models) m_models->waitStatusThread();
    CGlobalLogic::UnInstance();
    CModelManager::UnInstance();
    CGlobalData::UnInstance();
    m_sim.stop();
    CMainIni::reset();
    qunsetenv("NORVDESK_HOME");
    WidgetTest::TearDown();
  }

  // The roles of a device item of a tree, as a drag from it carries them.
  ModelDragRecords::Roles dragOf(int tree, int id) const {
    QStandardItem* item = m_models->findDeviceItem(tree, id, -1);
    EXPECT_TRUE(item) << "device " << id << " in tree " << tree;
    ModelDragRecords::Roles roles;
    if (!item) return roles;
    for (int role : {int(NameRole), int(IdRole), int(ItemKindRole), int(DeviceRole), int(TreeDeviceTypeRole),
                     int(TreeTypeRole)})
      roles[role] = item->data(role);
    return roles;
  }

  std::string deviceBytes(int offset, int length) {
    const std::string answer = m_sim.command("config 1 " + std::to_string(kDigitalRecord) + " -1 " +
                                             std::to_string(offset) + " " + std::to_string(length));
    return answer.rfind("OK ", 0) == 0 ? answer.substr(3) : answer;
  }

  static std::string hex(const QByteArray& bytes) { return bytes.toHex().toStdString(); }

  kelmtest::DeviceSim m_sim;
  QTemporaryDir m_home;
  facadetest::RecordingNotice m_notice;
  facadetest::RecordingLogWriter m_logs;
  CoreRunTimeData m_runTime;
  CModelManager* m_models = nullptr;
  CGlobalLogic* m_logic = nullptr;
  std::set<int> m_connected;
  int m_decoder = 0;
  int m_camera = 0;
};

void dropOnScene(QTVWallScene* scene, const ModelDragRecords::Roles& record, QPointF at) {
  QMimeData data;
  data.setData(QLatin1String(DragFormat::kItemList), ModelDragRecords::encode({record}));
  QGraphicsSceneDragDropEvent enter(QEvent::GraphicsSceneDragEnter);
  enter.setScenePos(at);
  enter.setMimeData(&data);
  QCoreApplication::sendEvent(scene, &enter);
  QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
  drop.setScenePos(at);
  drop.setMimeData(&data);
  QCoreApplication::sendEvent(scene, &drop);
}

void dropOnWindow(CDecoderDisplayBox* box, int index, const ModelDragRecords::Roles& record) {
  QWidget* surface = box->grid()->GetVideoWidget(box->grid()->GetWndHandle(index))->cell()->surface();
  QMimeData data;
  data.setData(QLatin1String(DragFormat::kItemList), ModelDragRecords::encode({record}));
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(surface, &enter);
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(surface, &drop);
}

// Chooses a menu entry by its text as soon as the next popup opens.
void whenMenuChoose(const QString& text) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, text] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    for (QAction* a : menu->actions()) {
      if (a->text() != text) continue;
      menu->close();
      a->trigger();
      return;
    }
    menu->close();
  });
  poll->start();
}

TEST_F(TvWallOnDeviceSim, ADecoderIsLaidOutBoundPreviewedAndFollowedThroughItsConnection) {
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return m_models->findDeviceItem(DecoderDeviceTree, m_decoder, -1); }, kRounds));
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return m_models->findDeviceItem(DecoderSourceTree, m_camera, -1); }, kRounds));
  {
    CDecCofingPanel page;
    page.resize(1000, 650);
    page.show();
    widgettest::whenModal([](QWidget* modal) { qobject_cast<CInputDialog*>(modal)->accept(); });
    page.onNewScheme();
    ASSERT_TRUE(page.isEditing());
    dropOnScene(page.scene(), dragOf(DecoderDeviceTree, m_decoder), {300.6, 200.2});
    ASSERT_TRUE(page.scene()->decoderItem(m_decoder));
    page.onSavePreProgram();
  }

  CDecCofingPanel page;
  page.resize(1000, 650);
  page.show();
  // Both trees show their groups open (a group has no expand handle): the
  // decoder and the camera are seen at once.
  for (const char* name : {"DecoderTree", "CameraTree"}) {
    SCOPED_TRACE(name);
    auto* tree = page.findChild<CMyFilterTreeView*>(QLatin1String(name));
    ASSERT_NE(tree, nullptr);
    QModelIndex held;  // the group that holds the device
    for (int row = 0; row < tree->model()->rowCount(); ++row) {
      const QModelIndex group = tree->model()->index(row, 0);
      EXPECT_TRUE(tree->isExpanded(group)) << group.data().toString().toStdString();
      if (tree->model()->rowCount(group) > 0) held = group;
    }
    ASSERT_TRUE(held.isValid());
    page.findChild<CDrawerBox*>()->setCurrentItem(QLatin1String(name) == "CameraTree" ? 1 : 0);
    QApplication::processEvents();
    EXPECT_TRUE(tree->visualRect(tree->model()->index(0, 0, held)).isValid());
    widgettest::saveScreenshot(page, QStringLiteral("_") + QLatin1String(name));
  }
  page.findChild<CDrawerBox*>()->setCurrentItem(0);
  CDecoderItem* item = page.scene()->decoderItem(m_decoder);
  ASSERT_TRUE(item) << "the saved scheme shows again";
  EXPECT_EQ(item->window()->rect, QRect(300, 200, 100, 80));
  EXPECT_EQ(item->fillColor(), CDecoderItem::kOnlineColor);

  // The display box, labelled from the decoder's record.
  emit page.scene()->doubleClicked(m_decoder);
  CDecoderDisplayBox* box = page.displayBox();
  ASSERT_TRUE(box && box->isVisible());
  ASSERT_TRUE(kelmtest::waitFor([&] { return !box->isBusy(); }, kRounds));
  EXPECT_EQ(box->currentSplit(), 8);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(box->windowLabel(i),
              i < 4 ? QStringLiteral("Analog Channel") : QStringLiteral("Not Configured"))
        << i;

  // A bind lands in the device's record.
  dropOnWindow(box, 4, dragOf(DecoderSourceTree, m_camera));
  ASSERT_TRUE(kelmtest::waitFor([&] { return !box->isBusy(); }, kRounds));
  EXPECT_EQ(box->windowLabel(4), QStringLiteral("127.0.0.1:1"));
  EXPECT_EQ(deviceBytes(296, 1), "01");
  EXPECT_EQ(deviceBytes(308, 5), "0100000001");
  EXPECT_EQ(deviceBytes(316, 1), "01");
  EXPECT_EQ(deviceBytes(317, 6), hex("admin") + "00");
  EXPECT_EQ(deviceBytes(445, 10), hex("127.0.0.1") + "00");
  int32_t port = m_sim.devicePort(2);
  EXPECT_EQ(deviceBytes(580, 4), hex(QByteArray(reinterpret_cast<const char*>(&port), 4)));
  EXPECT_EQ(deviceBytes(592, 5), hex("Auto") + "00");
  widgettest::saveScreenshot(*box);

  // Preview of the decoder's channel 0, then "Close Window": the engine's close repaints the window.
  whenMenuChoose(QStringLiteral("Preview"));
  emit box->grid()->sig_OnRightMouseClick(box->grid()->GetWndHandle(0));
  ASSERT_TRUE(kelmtest::waitFor(
      [&] {
        int state = 0;
        return m_logic->getPlayStatus(CDecoderDisplayBox::kFirstWindow, &state) == 1 && state == 1;
      },
      kRounds));
  QList<int> repainted;
  QObject::connect(box, &CDecoderDisplayBox::windowRepainted, [&](int index) { repainted << index; });
  whenMenuChoose(QStringLiteral("Close Window"));
  emit box->grid()->sig_OnRightMouseClick(box->grid()->GetWndHandle(0));
  ASSERT_TRUE(kelmtest::waitFor([&] { return repainted.contains(0); }, kRounds));

  // The decoder's answers to the splits, as the facade passes them on: the
  // box handles each one before this list hears of it.
  QList<int> answers;
  QObject::connect(m_logic, &CGlobalLogic::decoderSplitSet, box, [&](int device, int result) {
    if (device == m_decoder) answers << result;
  });
  const QString refused = QStringLiteral("The configuration failed! May the device not support this split.");
  // Synchronising sends the box's split, which the decoder takes.
  FancyMessageBox::Instance()->clear();
  box->findChild<QCheckBox*>(QStringLiteral("SyncWndMode"))->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return answers.size() == 1; }, kRounds));
  EXPECT_GT(answers[0], 0);
  EXPECT_EQ(box->currentSplit(), 8);
  // A split the decoder refuses: its refusal, not the answer's time-out,
  // brings the message, and the grid stays.
  ASSERT_TRUE(m_sim.fail(1, -11200, "setconfig"));
  box->changePageNo(4);
  ASSERT_TRUE(kelmtest::waitFor([&] { return answers.size() == 2; }, kRounds));
  EXPECT_LT(answers[1], 0);
  EXPECT_EQ(FancyMessageBox::Instance()->text(), refused);
  EXPECT_EQ(box->currentSplit(), 8);
  // The refusal is over: the same split taken next time changes the grid.
  FancyMessageBox::Instance()->clear();
  box->changePageNo(4);
  ASSERT_TRUE(kelmtest::waitFor([&] { return answers.size() == 3; }, kRounds));
  EXPECT_GT(answers[2], 0);
  EXPECT_EQ(box->currentSplit(), 4);
  EXPECT_NE(FancyMessageBox::Instance()->text(), refused);
  box->close();

  // The decoder's connection drops: grey; it logs in again: blue. The grey
  // is looked at as the drop is reported, after the scene took it: the login
  // that follows may be handled before the next look.
  std::atomic<bool> wentGrey{false};
  QObject::connect(m_logic, &CGlobalLogic::deviceDisconected, &page, [&](int device, int) {
    if (device != m_decoder || item->fillColor() != CDecoderItem::kOfflineColor) return;
    if (!wentGrey.exchange(true)) widgettest::saveScreenshot(page, QStringLiteral("_offline"));
  });
  m_connected.clear();
  ASSERT_TRUE(m_sim.drop(1));
  ASSERT_TRUE(kelmtest::waitFor([&] { return wentGrey.load(); }, kRounds));
  ASSERT_TRUE(kelmtest::waitFor([&] { return item->fillColor() == CDecoderItem::kOnlineColor; }, kRounds));
}

}  // namespace
