#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <cstring>

#include "CGlobalLogic.h"
#include "ToolsFixture.h"
#include "WaitFor.h"
#include "core/pages/PageRegistry.h"
#include "core/services/CGlobalData.h"
#include "devicetree/CChannelNameEditDlg.h"
#include "liveview/tools/CLiveDeviceActions.h"

namespace toolstest {
namespace {

using Calls = std::vector<std::string>;

// The engine calls since the last look whose text starts with one of names.
Calls callsNamed(std::initializer_list<const char*> names) {
  Calls found;
  for (const std::string& call : facadetest::fakeEngine().takeCalls()) {
    for (const char* name : names) {
      if (call.rfind(name, 0) == 0) found.push_back(call);
    }
  }
  return found;
}

class DeviceActionsTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    addDevice(5);
    addDevice(9);
    m_actions = new CLiveDeviceActions(&m_page, 64);
    m_actions->setWindowSource([this] { return m_current; });
    takeCallsOf("");
  }

  // The names block of a device: "cam<N>" in every entry.
  static QByteArray namesBlock() {
    QByteArray block(CLiveDeviceActions::kChannelNamesBytes, '\0');
    for (int ch = 0; ch < 64; ++ch) {
      const QByteArray name = "cam" + QByteArray::number(ch);
      std::memcpy(block.data() + ch * 64, name.constData(), size_t(name.size()));
    }
    return block;
  }

  // Runs the rename of channel 2 of device 5 up to the dialog, which gets
  // the typed name and is accepted.
  void renameTo(const QString& typed) {
    m_actions->onEditChannelName(5, 2);
    widgettest::whenModal([typed](QWidget* modal) {
      modal->findChild<QLineEdit*>(QStringLiteral("lineEditName"))->setText(typed);
      for (auto* button : modal->findChildren<QAbstractButton*>()) {
        if (button->text() == QStringLiteral("OK")) button->click();
      }
    });
    answerRead(5, 2, 358, namesBlock());
  }

  LiveWindow m_current{64, 0};
  CLiveDeviceActions* m_actions = nullptr;
};

TEST_F(DeviceActionsTest, OneTalkRunsAtATimeAndTheSameEntryStopsIt) {
  struct Step {
    int device;
    int channel;
    Calls calls;
    int talkingDevice;
    int talkingChannel;
  };
  const Step steps[] = {
      {5, 2, {"StartTalk(5,2)"}, 5, 2},
      {5, 3, {"StopTalk(5,2)", "StartTalk(5,3)"}, 5, 3},
      {5, 3, {"StopTalk(5,3)"}, -1, -1},
      {9, -1, {"StartTalk(9,-1)"}, 9, -1},
      // A device the program does not know: the running talk stops, none starts.
      {42, 0, {"StopTalk(9,-1)"}, -1, -1},
      {42, 0, {}, -1, -1},
  };
  CGlobalData* data = CGlobalData::Instance();
  for (const Step& step : steps) {
    m_actions->onTalk(step.device, step.channel);
    EXPECT_EQ(callsNamed({"StartTalk", "StopTalk"}), step.calls) << step.device << "/" << step.channel;
    EXPECT_EQ(data->talkDevice(), step.talkingDevice);
    EXPECT_EQ(data->talkChannel(), step.talkingChannel);
  }
  EXPECT_FALSE(data->deviceTalkState(5)->talkOpen);
  EXPECT_FALSE(data->deviceTalkState(9)->talkOpen);
}

TEST_F(DeviceActionsTest, RestoreDefaultsSendsTheBlankBlockAndCountsADroppedConnectionAsSuccess) {
  struct Case {
    int result;
    QString toast;
    bool loggedOut;
  };
  const Case cases[] = {
      {1, "Reset Config Success,Please search or re-add the device!", true},
      {-4, "Reset Config Success,Please search or re-add the device!", true},
      {-1, "Reset Fail " + CGlobalLogic::errorString(-1), false},
      {0, "Reset Fail " + CGlobalLogic::errorString(0), false},
  };
  for (const Case& c : cases) {
    toolsEngine().saves.clear();
    clearToast();
    answerPrompt(true);
    m_actions->onResetConfig(5);
    ASSERT_EQ(toolsEngine().saves.size(), 1u);
    const ConfigCall& save = toolsEngine().saves[0];
    EXPECT_EQ(save.device, 5);
    EXPECT_EQ(save.channel, -100);
    EXPECT_EQ(save.type, 40);
    EXPECT_EQ(save.bytes, QByteArray(14, '\0'));
    takeCallsOf("");
    // Another device's answer is not this request's.
    answerSave(9, -100, 40, c.result);
    EXPECT_TRUE(toastText().isEmpty());
    answerSave(5, -100, 40, c.result);
    EXPECT_EQ(toastText(), c.toast) << c.result;
    EXPECT_EQ(takeCallsOf("DeviceLoginOrLogout(5,0)").size(), c.loggedOut ? 1u : 0u) << c.result;
  }

  // Cancelled, or an unknown device: nothing is sent.
  toolsEngine().saves.clear();
  answerPrompt(false);
  m_actions->onResetConfig(5);
  m_actions->onResetConfig(77);
  EXPECT_TRUE(toolsEngine().saves.empty());
}

TEST_F(DeviceActionsTest, RenameWritesTheChannelsEntryAndKeepsTheOthers) {
  renameTo(QStringLiteral("Gate"));
  ASSERT_EQ(toolsEngine().reads.size(), 1u);
  EXPECT_EQ(toolsEngine().reads[0].type, 358);
  EXPECT_EQ(toolsEngine().reads[0].bytes.size(), 4096);
  ASSERT_NE(m_actions->channelNameDialog(), nullptr);
  EXPECT_EQ(m_actions->channelNameDialog()->channel(), 2);
  ASSERT_EQ(toolsEngine().saves.size(), 1u);
  const ConfigCall& save = toolsEngine().saves[0];
  EXPECT_EQ(std::make_tuple(save.device, save.channel, save.type), std::make_tuple(5, 2, 358));
  QByteArray expected = namesBlock();
  std::memset(expected.data() + 128, 0, 64);
  std::memcpy(expected.data() + 128, "Gate", 4);
  EXPECT_EQ(save.bytes, expected);

  struct Answer {
    int result;
    QString toast;
  };
  for (const Answer& a :
       {Answer{1, "Edit Success!"}, Answer{-2, "Edit Fail " + CGlobalLogic::errorString(-2)}}) {
    clearToast();
    if (a.result < 0) renameTo(QStringLiteral("Gate"));
    answerSave(5, 2, 358, a.result);
    EXPECT_EQ(toastText(), a.toast);
  }
}

TEST_F(DeviceActionsTest, RenameRefusesNamesThatWouldFillTheWholeEntry) {
  // 63 bytes fit with the terminator; 21 three-byte characters are 63 bytes.
  const QString longest = QString(21, QChar(0x4E2D));
  renameTo(longest);
  ASSERT_EQ(toolsEngine().saves.size(), 1u);
  EXPECT_EQ(QByteArray(toolsEngine().saves[0].bytes.constData() + 128), longest.toUtf8());
  EXPECT_EQ(toolsEngine().saves[0].bytes.at(128 + 63), '\0');

  toolsEngine().saves.clear();
  renameTo(QString(64, QLatin1Char('x')));
  EXPECT_TRUE(toolsEngine().saves.empty());
  EXPECT_EQ(toastText(), QStringLiteral("Channel name Maximum character limit is 63"));
}

TEST_F(DeviceActionsTest, AnswersReachOnlyThePageThatAsked) {
  QWidget secondPage;
  CLiveDeviceActions second(&secondPage, 128);
  int dialogs = 0;
  widgettest::whenModal([&dialogs](QWidget* modal) {
    ++dialogs;
    qobject_cast<QDialog*>(modal)->reject();
  });
  m_actions->onEditChannelName(5, 2);
  answerRead(5, 2, 358, namesBlock());
  EXPECT_EQ(dialogs, 1);
  EXPECT_NE(m_actions->channelNameDialog(), nullptr);
  EXPECT_EQ(second.channelNameDialog(), nullptr);
  // A read that failed in the engine is reported and leaves nothing waiting.
  toolsEngine().readResult = -3;
  m_actions->onEditChannelName(5, 1);
  EXPECT_EQ(toastText(), "Get Channel Name Config " + CGlobalLogic::errorString(-3));
  // Channels outside the names block are not asked for.
  toolsEngine().reads.clear();
  m_actions->onEditChannelName(5, 64);
  m_actions->onEditChannelName(5, -1);
  EXPECT_TRUE(toolsEngine().reads.empty());
}

TEST_F(DeviceActionsTest, VolumeIsSavedForTheCurrentChannelUnderThePagesOwnType) {
  QByteArray volume(2564, '\0');
  volume[0] = 42;
  m_actions->setVolumeSource([&volume] { return volume; });
  m_actions->onSaveValumeData();  // nothing shown in the current window
  EXPECT_TRUE(toolsEngine().saves.empty());

  m_current = LiveWindow{70, 3 << 24 | 5};
  m_actions->onSaveValumeData();
  ASSERT_EQ(toolsEngine().saves.size(), 1u);
  EXPECT_EQ(std::make_tuple(toolsEngine().saves[0].device, toolsEngine().saves[0].channel,
                            toolsEngine().saves[0].type),
            std::make_tuple(5, 3, 505));
  EXPECT_EQ(toolsEngine().saves[0].bytes, volume);

  answerSave(5, 3, 504, 1);  // the first page's type
  EXPECT_TRUE(toastText().isEmpty());
  answerSave(5, 3, 505, -3);
  EXPECT_EQ(toastText(), QStringLiteral("Save Fail nRet=-3"));
  m_actions->onSaveValumeData();
  answerSave(5, 3, 505, 1);
  EXPECT_EQ(toastText(), QStringLiteral("Save Success !"));

  volume.chop(1);  // a record of the wrong size is not sent
  toolsEngine().saves.clear();
  m_actions->onSaveValumeData();
  EXPECT_TRUE(toolsEngine().saves.empty());
}

TEST_F(DeviceActionsTest, WindowMenuCodesRunTheirActions) {
  std::vector<std::pair<int, int>> configured;
  PageRegistry::instance().registerDeviceTool(DeviceToolId::Configuration, [&](QWidget* parent, int device) {
    EXPECT_EQ(parent, &m_page);
    configured.emplace_back(device, 0);
  });
  struct Case {
    int code;
    bool prompt;
    Calls calls;
    bool answeredLater = false;  // the removal runs on the facade's worker
  };
  const Case cases[] = {
      {7, true, {"RebootDevice(5)"}},
      {8, false, {}},
      {10, false, {"SycDeviceTime(5)"}},
      {11, false, {"DeviceLoginOrLogout(5,0)"}},
      {13, false, {"StartTalk(5,1)"}},
      {6, false, {}},
      {15, false, {}},
      {12, true, {"RemoveDevice(5)"}, true},
  };
  QSignalSpy answered(CGlobalLogic::Instance(), &CGlobalLogic::deviceRemoveFinished);
  answerPrompt(true);
  m_actions->onDealWithMenuFromWnd(9, 5, 1, 0);
  EXPECT_EQ(toolsEngine().saves.size(), 1u);
  for (const Case& c : cases) {
    if (c.prompt) answerPrompt(true);
    answered.clear();
    m_actions->onDealWithMenuFromWnd(c.code, 5, 1, 0);
    if (c.answeredLater) {
      EXPECT_TRUE(kelmtest::waitFor([&] { return answered.count() == 1; })) << c.code;
    }
    EXPECT_EQ(
        callsNamed({"RebootDevice", "SycDeviceTime", "DeviceLoginOrLogout", "RemoveDevice(", "StartTalk"}),
        c.calls)
        << c.code;
  }
  EXPECT_EQ(configured, (std::vector<std::pair<int, int>>{{5, 0}}));
  PageRegistry::instance().unregisterDeviceTool(DeviceToolId::Configuration);
}

TEST_F(DeviceActionsTest, ConfirmationsGuardRebootAndRemoval) {
  answerPrompt(false);
  m_actions->onRebootDevice(5);
  answerPrompt(false);
  m_actions->onRemoveDevice(5);
  m_actions->onRebootDevice(77);  // unknown: no prompt at all
  m_actions->onRemoveDevice(0);   // not a device: no prompt at all
  EXPECT_TRUE(callsNamed({"RebootDevice", "RemoveDevice("}).empty());
}

TEST_F(DeviceActionsTest, DeviceToolsOpenOnlyWhenRegistered) {
  m_actions->onNetDetect(5);
  m_actions->onConfig(5);  // nothing registered: nothing happens
  std::vector<std::pair<int, int>> opened;
  PageRegistry::instance().registerDeviceTool(DeviceToolId::NetworkDiagnosis,
                                              [&](QWidget*, int device) { opened.emplace_back(0, device); });
  PageRegistry::instance().registerDeviceTool(DeviceToolId::Configuration,
                                              [&](QWidget*, int device) { opened.emplace_back(1, device); });
  m_actions->onNetDetect(5);
  m_actions->onConfig(9);
  EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{0, 5}, {1, 9}}));
  PageRegistry::instance().unregisterDeviceTool(DeviceToolId::NetworkDiagnosis);
  PageRegistry::instance().unregisterDeviceTool(DeviceToolId::Configuration);
}

TEST_F(DeviceActionsTest, GroupTimeSyncReachesEveryDeviceAndAlarmOutReportsFailures) {
  m_actions->onSyncDeviceTimeByGroup(3);
  EXPECT_EQ(takeCallsOf("SycDeviceTime"), (Calls{"SycDeviceTime(5)", "SycDeviceTime(9)"}));

  m_actions->onDevAlarmOut(5, 1);
  ASSERT_EQ(toolsEngine().saves.size(), 1u);
  EXPECT_EQ(toolsEngine().saves[0].device, 5);
  EXPECT_TRUE(toastText().isEmpty());
  toolsEngine().saveResult = -5;
  m_actions->onDevAlarmOut(5, 0);
  EXPECT_EQ(toastText(), CGlobalLogic::errorString(-5));
}

}  // namespace
}  // namespace toolstest
