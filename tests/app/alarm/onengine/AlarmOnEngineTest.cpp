// The alarm centre on the real engine against devicesim, as an operator sets
// it up: a linkage set in the editor (external input on channel 0: show the
// video for three ticks, go to preset 3), then an input alarm raised on the
// simulated device reaches the alarm list, sounds once, turns the camera to
// preset 3, plays in the first preview window and closes it again, and is in
// the program's logs.db.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <vector>

#include "CALarmSetWidget.h"
#include "CAlarmConfigWidget.h"
#include "CAlarmInfoWidget.h"
#include "CAlarmLinkWidget.h"
#include "CAlarmPreviewFrame.h"
#include "CDeviceTreeWidget.h"
#include "CModelManager.h"
#include "CVideoFrame.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "KelmClient.h"
#include "QSubWidget.h"
#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "app/alarm/HandTicker.h"
#include "app/alarm/onengine/AlarmOnEngineFixture.h"
#include "core/facade/CGlobalLogic.h"
#include "core/logs/LogDatabase.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "vornet/KestoCommands.h"
#include "vornet/KestoRecords.h"
#include "widgets/frames/CTabWidget.h"

namespace {

constexpr int kExternalInput = 1;

class AlarmOnEngine : public alarmtest::AlarmOnEngineFixture {
 protected:
  // The operator's global switches: input alarms taken in, with their tone.
  void beforeFacade() override {
    AlarmOnEngineFixture::beforeFacade();
    ASSERT_TRUE(CMainIni::setAlarmSound(CMainIni::IOAlarm, true));
    CGlobalData::Instance()->setSoundPath(m_home.filePath(QStringLiteral("sound/en_us/")));
  }

  static QToolButton* button(QWidget* form, const char* designerName) {
    for (QToolButton* b : form->findChildren<QToolButton*>())
      if (b->property("designerName").toString() == QLatin1String(designerName)) return b;
    return nullptr;
  }

  bool presetCalled(int preset) const {
    const Json::Value ptz = sim().received(1)["ptz"];
    for (const Json::Value& command : ptz)
      if (command["channel"].asInt() == 0 && command["command"].asInt() == KESTO_PTZ_PRESET_GOTO &&
          command["p1"].asInt() == preset)
        return true;
    return false;
  }
};

TEST_F(AlarmOnEngine, AnInputAlarmIsListedSoundedTurnsToItsPresetAndPopsUpItsVideo) {
  CAlarmInfoWidget list;
  CAlarmConfigWidget config;
  config.resize(1000, 720);
  config.show();
  config.tabWidget()->setCurrentIndex(1);
  CALarmSetWidget* editor = config.linkage();
  emit editor->findChild<CDeviceTreeWidget*>()->channelClicked(m_device, 0);
  CAlarmLinkWidget* input = editor->form(kExternalInput);
  editor->tabWidget()->setCurrentWidget(input);
  input->findChild<QCheckBox*>(QStringLiteral("checkBoxEnable"))->setChecked(true);
  input->findChild<QCheckBox*>(QStringLiteral("checkBoxShow"))->setChecked(true);
  input->findChild<QLineEdit*>(QStringLiteral("lineEditShowTime"))->setText(QStringLiteral("3"));
  input->findChild<QComboBox*>(QStringLiteral("comboBoxPTZ"))->setCurrentIndex(1);
  input->findChild<QLineEdit*>(QStringLiteral("lineEditPTZ"))->setText(QStringLiteral("3"));
  QTest::mouseClick(button(input, "toolButtonApply"), Qt::LeftButton);
  ChannelAlarmSettings stored{};
  ASSERT_GT(m_logic->getDeviceAlarmSettingConfig(m_device, 0, &stored), 0);
  ASSERT_EQ(stored.Settings[kExternalInput].PTZParam, 3);

  CAlarmPreviewFrame preview(nullptr, 1);
  alarmtest::HandTicker ticker;
  preview.setTicker(&ticker);
  preview.resize(900, 700);
  ASSERT_GT(sim().pushAlarm(1, 0, KESTO_ALARM_LOCAL_INPUT, 1), 0);

  QStandardItemModel* rows = m_manager->model(AlarmInfoList);
  ASSERT_TRUE(kelmtest::waitFor([&] { return rows->rowCount() == 1; }));
  EXPECT_EQ(rows->index(0, 2).data().toString(), QStringLiteral("Exteranl"));
  EXPECT_EQ(m_sounds.played.size(), 1);
  EXPECT_TRUE(m_sounds.played.value(0).endsWith(QStringLiteral("outAlarm.wav")));

  ASSERT_TRUE(preview.isVisible());
  CVideoWidget* window = preview.videoGrid()->GetVideoWidget(preview.videoGrid()->GetWndHandle(0));
  ASSERT_TRUE(window);
  EXPECT_TRUE(kelmtest::waitFor([&] { return widgettest::showsPicture(window->cell()->surface()); }));
  list.resize(870, 400);
  list.show();
  widgettest::saveScreenshot(list, QStringLiteral(".list"));
  widgettest::saveScreenshot(preview, QStringLiteral(".preview"));
  // Show time 3: the window closes on the fourth tick.
  ASSERT_EQ(ticker.active.size(), 1u);
  const int tickId = *ticker.active.begin();
  for (int i = 0; i < 3; ++i) preview.onTick(tickId);
  EXPECT_TRUE(preview.windowSlots().at(0).playing);
  preview.onTick(tickId);
  EXPECT_FALSE(preview.windowSlots().at(0).playing);
  EXPECT_TRUE(ticker.active.empty());
  EXPECT_TRUE(kelmtest::waitFor([&] { return presetCalled(3); }));
  int device = 0;
  int channel = -1;
  EXPECT_LE(m_logic->getWndChannelInfo(KELM_WND_ALARM_PREVIEW_FIRST, &device, &channel), 0);

  // The alarm's row, read from the program's logs.db on a connection of the
  // test's own.
  LogDatabase logsDb;
  ASSERT_TRUE(logsDb.open(logsDbPath()));
  LogDatabase::Filter alarms;
  alarms.logType = LogTables::kAlarm;
  alarms.from = QDateTime::currentDateTime().addDays(-1);
  alarms.to = QDateTime::currentDateTime().addDays(1);
  std::vector<Kelm_LogInfo> logged;
  EXPECT_TRUE(kelmtest::waitFor([&] {
    logged.clear();
    logsDb.readAll(alarms, [&](const Kelm_LogInfo& row) {
      if (row.SubLogType == kExternalInput && row.DeviceID == m_device) logged.push_back(row);
    });
    return !logged.empty();
  }));
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.front().LogType, LogTables::kAlarm);
  EXPECT_EQ(logged.front().ChannelID, 0);
  EXPECT_EQ(logged.front().Status, 1);
  // The name column holds the logged-in user, as on every entry.
  EXPECT_STREQ(logged.front().DeviceName, "admin");
}

}  // namespace
