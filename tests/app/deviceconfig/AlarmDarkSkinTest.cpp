// Every alarm page and dialog in the dark skin, loaded from a record that
// offers every row, for a look at its texts on the skin's own background:
// video loss, camera masking, alarm input and output, human detection, the
// abnormality events, smart alert, motion detection and face motion, and
// every tab of the video detection and alarm input and output containers, on
// the panel's background, and the alarm period, smart alert advanced and
// sound set dialogs in both skins.
#include <QLayout>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <memory>

#include "ConfigFixture.h"
#include "alarm/AlarmLinkage.h"
#include "alarm/CAlarmInputConfig.h"
#include "alarm/CAlarmOutputConfig.h"
#include "alarm/CDVRHumanDetect.h"
#include "alarm/CExceptionHandling.h"
#include "alarm/CFaceMotionDetectConfig.h"
#include "alarm/CSetSoundPlayType.h"
#include "alarm/CSmartAlertAdvanced.h"
#include "alarm/CSmartAlertPage.h"
#include "alarm/CVDBlindDetect.h"
#include "alarm/CVDMotionDetect.h"
#include "alarm/CVDVideoLoss.h"
#include "alarm/MotionAlarmRecord.h"
#include "binding/RecordBytes.h"
#include "editors/CAlarmPeriod.h"
#include "framework/CConfigPageBase.h"
#include "framework/CConfigTabContainer.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"

namespace configtest {
namespace {

namespace L = AlarmLinkage;
constexpr int kDevice = 7;
constexpr int kVideoLossBlock = 24;

// The record must already have its full size, since this writes in place and does not grow it.
void put(QByteArray& r, int at, int width, int64_t value) {
  RecordBytes::writeInt(r.data(), int(r.size()), at, width, value);
}

QByteArray inputRecord() {
  using P = CAlarmInputConfig;
  QByteArray r(P::kSize, '\0');
  // These single bytes are switched on so that the page has all its rows to show.
  for (int at : {0, 2, 3, 4, 5, 8, 9, 10, 11}) put(r, at, 1, 1);
  put(r, P::kLocalInputs, 4, 4);
  put(r, P::kDigitalChannels, 4, 2);
  put(r, P::kAnalogChannels, 4, 2);
  put(r, P::kAlarmOutputs, 4, 2);
  for (int k = 0; k < P::kEntryCount; ++k) {
    // Entries lie one after another, each kEntryBytes long, so entry 2 starts two entry sizes past
    // kEntries. The linkage offsets count from the entry's own linkage block, hence the sums
    // below.
    const int entry = P::kEntries + P::kEntryBytes * k;
    put(r, entry + P::kEnable, 1, 1);
    put(r, entry + P::kLinkage + L::kRecordDelay, 4, 30);
    put(r, entry + P::kLinkage + L::kAlarmOutDelay, 4, 60);
  }
  return r;
}

QByteArray outputRecord() {
  QByteArray r(CAlarmOutputConfig::kSize, '\0');
  // Only the output count is filled in; the rest of the record stays zero.
  put(r, CAlarmOutputConfig::kCount, 4, 4);
  return r;
}

QByteArray humanRecord() {
  using P = CDVRHumanDetect;
  QByteArray r(P::kSize, '\0');
  for (int at = 0; at < 6; ++at) put(r, at, 1, 1);
  put(r, 8, 4, 4);
  put(r, 16, 4, 2);
  // All entries are filled, not just those of the bound channel, so the page finds the same values
  // whichever entry it reads.
  for (int k = 0; k < P::kEntryCount; ++k) {
    const int entry = P::kEntries + P::kEntryBytes * k;
    put(r, entry + P::kEnable, 1, 1);
    put(r, entry + P::kWanderingTime, 4, 20);
    put(r, entry + P::kSensitivity, 4, 3);
    put(r, entry + P::kLinkage + L::kRecordDelay, 4, 30);
    put(r, entry + P::kLinkage + L::kAlarmOutDelay, 4, 60);
  }
  return r;
}

QByteArray abnormalRecord() {
  using P = CExceptionHandling;
  QByteArray r(P::kSize, '\0');
  for (int event = 0; event < P::EventCount; ++event) {
    // An event's offer flag and its entry lie at unrelated places in the record, so both offsets
    // are looked up by event number.
    r[P::kOfferOf[event]] = 1;
    r[P::kEntryOf[event]] = 1;
  }
  for (int at : {P::kSupportPhoneReport, P::kSupportSendEmail, P::kSupportBuzzer, P::kSupportNetAbortRecord,
                 P::kNoScreenTip})
    r[at] = 1;
  put(r, P::kLowerLimit, 4, 20);
  return r;
}

// The motion alarm record with every offer, eight channels and three sounds.
QByteArray motionRecord() {
  namespace M = MotionAlarmRecord;
  QByteArray r(M::kSize, '\0');
  // Sets each byte from 0 up to and including kSupportSoundPlayType to 1, except
  // kSupportHumanoidRule, which stays 0. The fields written afterwards come on top of this fill.
  for (int at = 0; at <= M::kSupportSoundPlayType; ++at) r[at] = at != M::kSupportHumanoidRule;
  put(r, M::kRegionRows, 4, 18);
  put(r, M::kRegionCols, 4, 22);
  put(r, M::kRegionValid, 1, 1);
  put(r, M::kEnable, 1, 1);
  put(r, M::kSensitivity, 4, 3);
  put(r, M::kAlarmOutCount, 4, 2);
  put(r, M::kLinkage + L::kAlarmOutDelay, 4, 60);
  // The abilities are given to all kChannels entries, although the two channel counts below say 4.
  for (int c = 0; c < M::kChannels; ++c) {
    put(r, M::channelAbilityAt(c) + M::kAbilityHumanoid, 1, 1);
    put(r, M::channelAbilityAt(c) + M::kAbilityAlarmLight, 1, 1);
    put(r, M::faceEntryAt(c), 1, 1);
  }
  put(r, M::kChannelCount, 4, 4);
  put(r, M::kChannelCount2, 4, 4);
  put(r, M::kLinkage + L::kRecordDelay, 4, 30);
  put(r, M::kLinkage + L::kInterval, 4, 20);
  r[M::kLinkage + L::kAlarmSound] = 1;
  // The chosen sound must be one of the ids listed below, so that the selection has an entry to
  // match.
  put(r, M::kLinkage + L::kSoundPlayType, 4, L::kCustomVoiceSound);
  put(r, M::kSoundCount, 4, 3);
  // The ids are not consecutive, so a sound's id differs from its place in the list.
  const int ids[] = {1, L::kCustomVoiceSound, 7};
  const char* names[] = {"Alarm", "Custom", "Beep"};
  for (int i = 0; i < 3; ++i) {
    const int at = M::kSounds + M::kSoundBytes * i;
    put(r, at, 4, ids[i]);
    // Copies the letters without a terminator, for example 5 bytes for "Alarm"; the zero fill of
    // the record ends the name.
    std::memcpy(r.data() + at + M::kSoundName, names[i], std::strlen(names[i]));
  }
  return r;
}

class AlarmDarkSkinTest : public ConfigTest {
 protected:
  void SetUp() override {
    // Set before the base set-up, so that whatever it starts already sees the temporary home. The
    // variable is taken away only after the base has been torn down, and the folder itself lives
    // until the fixture is destroyed.
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    ConfigTest::SetUp();
    // The skin is loaded here, before a test builds its first page.
    useSkin(QStringLiteral("dark"));
    addDevice(kDevice, 2, 2, 4);
    facadetest::fakeEngine().devices[kDevice].AlarmChan = 2;
    bind(kDevice, 1);
    // Rows that depend on a capability byte of the device need it raised as well as the offer in
    // the record.
    for (int b : {L::kCapAlarmSound, L::kCapAlarmLights, CDVRHumanDetect::kCapSensitivity,
                  CExceptionHandling::kCapAutoReboot})
      m_capabilities[b] = 1;
  }
  void TearDown() override {
    ConfigTest::TearDown();
    qunsetenv("NORVDESK_HOME");
  }
  QTemporaryDir m_home;
};

TEST_F(AlarmDarkSkinTest, EveryPageOnThePanel) {
  // Smart alert and motion detection are both loaded from this one record.
  const QByteArray motion = motionRecord();
  const struct Shot {
    const char* name;
    // A factory rather than a ready page, so that each page is built in its own pass of the loop
    // and deleted at the end of it.
    std::function<CConfigPageBase*()> make;
    int type;
    QByteArray record;
  } shots[] = {
      {"video_loss", [] { return new CVDVideoLoss; }, CVDVideoLoss::kType,
       linkageRecord(CVDVideoLoss::kSize, kVideoLossBlock, CVDVideoLoss::kEnable)},
      {"masking", [] { return new CVDBlindDetect; }, CVDBlindDetect::kType,
       linkageRecord(CVDBlindDetect::kSize, CVDBlindDetect::kBlock, CVDBlindDetect::kEnable)},
      {"alarm_input", [] { return new CAlarmInputConfig; }, CAlarmInputConfig::kType, inputRecord()},
      {"alarm_output", [] { return new CAlarmOutputConfig; }, CAlarmOutputConfig::kType, outputRecord()},
      {"human_detect", [] { return new CDVRHumanDetect; }, CDVRHumanDetect::kType, humanRecord()},
      {"abnormality", [] { return new CExceptionHandling; }, CExceptionHandling::kType, abnormalRecord()},
      {"smart_alert", [] { return new CSmartAlertPage; }, CSmartAlertPage::kType, motion},
      {"motion_detect", [] { return new CVDMotionDetect; }, CVDMotionDetect::kType, motion},
      {"face_motion", [] { return new CFaceMotionDetectConfig; }, CFaceMotionDetectConfig::kType,
       linkageRecord(CFaceMotionDetectConfig::kSize, CFaceMotionDetectConfig::kBlock,
                     CFaceMotionDetectConfig::kEnable)},
  };
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.name);
    std::unique_ptr<CConfigPageBase> page(shot.make());
    page->resize(920, 760);
    page->show();
    // The answer is given once the page is on show. The check after it makes a record that the
    // page did not take fail the test, instead of leaving only a picture of an empty page.
    answer(shot.type, shot.record);
    EXPECT_TRUE(page->holdsRecord());
    widgettest::saveOnPanel(*page, QStringLiteral("_%1").arg(QLatin1String(shot.name)));
  }
}

TEST_F(AlarmDarkSkinTest, EveryTabOfBothContainers) {
  registerConfigPages(ConfigPageTable::instance());
  // Motion, masking, video loss, alarm input and output.
  for (int b : {13, 14, 15, 16, 17}) m_capabilities[b] = 1;
  // A tab's record type, the bytes to answer with and the channel to bind; -1 binds the device
  // itself.
  struct Tab {
    int type;
    QByteArray record;
    int channel = 1;  // the binding that offers the tab; the alarm outputs are the device's
  };
  // The tabs are listed in the container's own order, because one index picks both the tab and its
  // record.
  const struct Container {
    int id;
    const char* name;
    QVector<Tab> tabs;
  } containers[] = {
      {ConfigFunctionId::VideoDetectTabs,
       "video_detect",
       {{CVDMotionDetect::kType, motionRecord()},
        {CVDBlindDetect::kType,
         linkageRecord(CVDBlindDetect::kSize, CVDBlindDetect::kBlock, CVDBlindDetect::kEnable)},
        {CVDVideoLoss::kType, linkageRecord(CVDVideoLoss::kSize, kVideoLossBlock, CVDVideoLoss::kEnable)}}},
      {ConfigFunctionId::AlarmInOutTabs,
       "alarm_in_out",
       {{CAlarmInputConfig::kType, inputRecord()}, {CAlarmOutputConfig::kType, outputRecord(), -1}}},
  };
  for (const Container& c : containers) {
    SCOPED_TRACE(c.name);
    // The unique_ptr owns the container; the cast pointer and the reference below only look at it.
    std::unique_ptr<QWidget> built(buildConfigPage(*ConfigPageTable::instance().find(c.id), nullptr));
    auto* made = qobject_cast<CConfigTabContainer*>(built.get());
    ASSERT_TRUE(made);
    CConfigTabContainer& container = *made;
    // A difference in count would pair records with the wrong tabs or leave tabs out, so the test
    // stops here.
    ASSERT_EQ(container.tabCount(), c.tabs.size());
    container.resize(1000, 820);
    container.show();
    for (int i = 0; i < c.tabs.size(); ++i) {
      // The binding changes while the container stays visible: in alarm_in_out, tab 0 uses channel
      // 1 and tab 1 uses -1. So the gates are applied again before the tab is brought to the
      // front, and the record is answered only after that.
      bind(kDevice, c.tabs[i].channel);
      container.applyGates();
      ASSERT_TRUE(container.showTab(i)) << i;
      answer(c.tabs[i].type, c.tabs[i].record);
      // The tab's index goes into the name, as in "_video_detect_tab0", so the pictures of one
      // container do not overwrite each other.
      widgettest::saveOnPanel(container, QStringLiteral("_%1_tab%2").arg(QLatin1String(c.name)).arg(i));
    }
  }
}

// Each dialog in both skins, built once its skin is loaded.
TEST_F(AlarmDarkSkinTest, EveryDialogInBothSkins) {
  // Built before the table of shots, whose functions hold it by reference. The dialogs are handed
  // its bytes as a pointer and a size, and it outlives each of them.
  const QByteArray motion = motionRecord();
  const struct Shot {
    const char* name;
    std::function<QWidget*()> open;
  } shots[] = {
      {"period",
       [] {
         auto* d = new CAlarmPeriod;
         d->show();
         return d;
       }},
      {"advanced",
       [&] {
         auto* d = new CSmartAlertAdvanced;
         d->load(kDevice, 1, motion.constData(), int(motion.size()), false);
         d->show();
         return d;
       }},
      {"advanced_face",
       [&] {
         auto* d = new CSmartAlertAdvanced;
         // Differs from the shot before only in the last argument, which gives the face form of
         // the dialog.
         d->load(kDevice, 1, motion.constData(), int(motion.size()), false, true);
         d->show();
         return d;
       }},
      {"voice",
       [] {
         auto* d = new CSetSoundPlayType;
         d->show();
         return d;
       }},
  };
  // The skin is the outer loop, so all four dialogs are built anew after each change of skin,
  // which makes eight pictures.
  for (const char* skin : {"default", "dark"}) {
    useSkin(QLatin1String(skin));
    for (const Shot& shot : shots) {
      SCOPED_TRACE(std::string(skin) + " " + shot.name);
      // Takes over the dialog that the function made and showed, and deletes it before the next
      // one is opened.
      std::unique_ptr<QWidget> dialog(shot.open());
      ASSERT_TRUE(dialog);
      EXPECT_TRUE(dialog->isVisible());
      // Lays the dialog out at once, so that the picture has its final sizes without waiting for
      // the event loop.
      if (dialog->layout()) dialog->layout()->activate();
      // Skin and dialog both go into the name, for example "_dark_period", which keeps the two
      // pictures of a dialog apart.
      widgettest::saveScreenshot(*dialog,
                                 QStringLiteral("_%1_%2").arg(QLatin1String(skin), QLatin1String(shot.name)));
    }
  }
}

}  // namespace
}  // namespace configtest
