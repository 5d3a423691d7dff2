// The smart alert page on the fake engine: a save changes only the fields
// the page names (the bound channel's humanoid and face entries, the
// device itself standing for channel 0), a recording alarm records its own
// channel, rows follow the record's offers, the channel's abilities and the
// device's capability bytes and a hidden row is never written, a picture
// opens the editor the humanoid switch and the rule mode choose and what it
// accepts reaches the record (never a region the record does not mark
// valid), and a channel past the 64 entries is only shown.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include "MotionPageFixture.h"
#include "alarm/AlarmLinkage.h"
#include "alarm/AlarmPageForm.h"
#include "alarm/CSmartAlertAdvanced.h"
#include "alarm/CSmartAlertPage.h"
#include "alarm/MotionAlarmRecord.h"
#include "binding/RecordBytes.h"
#include "editors/CAreaSelect.h"
#include "editors/CPeaInHumanPed.h"
#include "editors/CTamsyAreaSelect.h"
#include "panel/PanelRules.h"

namespace configtest {
namespace {

namespace L = AlarmLinkage;
namespace M = MotionAlarmRecord;
using Page = CSmartAlertPage;
constexpr int kSize = M::kSize;

void put(QByteArray& r, int at, int width, int64_t value) {
  RecordBytes::writeInt(r.data(), kSize, at, width, value);
}
int64_t get(const QByteArray& r, int at, int width = 1) {
  return RecordBytes::readInt(r.constData(), kSize, at, width, true);
}

// Noise everywhere, every offer byte set but the rule mode, a valid 18 x 22
// grid, the alarm enabled; each channel with humanoid detection and an
// alarm light, its rule and face detection off, its switches off.
QByteArray smartRecord() {
  QByteArray r = randomBytes(kSize, 47);
  for (int at = 0; at <= M::kSupportSoundPlayType; ++at) put(r, at, 1, at != M::kSupportHumanoidRule);
  put(r, M::kRegionRows, 4, 18);
  put(r, M::kRegionCols, 4, 22);
  put(r, M::kRegionValid, 1, 1);
  put(r, M::kEnable, 1, 1);
  put(r, M::kSensitivity, 4, 3);
  for (int at : {L::kRecordEnable, L::kPhoneReport, L::kAlarmSound, L::kShowMessage})
    put(r, M::kLinkage + at, 1, 0);
  for (int c = 0; c < M::kChannels; ++c) {
    put(r, M::humanoidRuleAt(c), 1, 0);
    put(r, M::channelAbilityAt(c) + M::kAbilityHumanoid, 1, 1);
    put(r, M::channelAbilityAt(c) + M::kAbilityAlarmLight, 1, 1);
    put(r, M::faceEntryAt(c), 1, 0);
    put(r, M::faceLinkageAt(c) + L::kRecordEnable, 1, 0);
    put(r, M::faceLinkageAt(c) + L::kPhoneReport, 1, 0);
  }
  return r;
}

// The bytes where a and b differ.
QVector<int> differences(const QByteArray& a, const QByteArray& b) {
  QVector<int> at;
  for (int i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) at.append(i);
  return at;
}

class SmartAlertPageTest : public MotionPageTest<Page> {
 protected:
  void SetUp() override {
    MotionPageTest<Page>::SetUp();
    m_page.resize(783, 534);
    m_capabilities[L::kCapAlarmSound] = 1;
  }
};

TEST_F(SmartAlertPageTest, ASaveChangesOnlyTheNamedFieldsOfTheBoundChannel) {
  struct Case {
    int channels, channel, entry;
  } cases[] = {{4, 2, 2}, {4, -1, 0}, {66, 63, 63}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    device(c.channels, c.channel);
    const QByteArray record = smartRecord();
    load(record);
    if (c.channel == 2) widgettest::saveScreenshot(m_page);
    EXPECT_EQ(m_page.channelIndex(), c.entry);
    EXPECT_EQ(w<QComboBox>("comboBoxSensitivity")->currentIndex(), 2);
    w<QComboBox>("comboBoxSensitivity")->setCurrentIndex(5);
    for (const char* box : {"checkBoxRecord", "checkBoxPhoneReport", "checkBoxAlarmSound",
                            "checkBoxAlarmLight", "checkBoxHumanoidDetect", "checkBoxFaceDetect"})
      w<QCheckBox>(box)->click();
    w<QCheckBox>("checkBoxRecordFace")->click();
    w<QCheckBox>("checkBoxPhoneReportFace")->click();
    const size_t before = saves();
    apply();
    ASSERT_EQ(saves(), before + 1);
    const QByteArray sent = buffer();
    const int face = M::faceLinkageAt(c.entry);
    const QVector<int> expected = {
        M::kSensitivity,
        M::kLinkage + L::kRecordChannels + c.entry,  // the recording alarm records its own channel
        M::kLinkage + L::kRecordEnable,
        M::kLinkage + L::kShowMessage,
        M::kLinkage + L::kPhoneReport,
        M::kLinkage + L::kAlarmSound,
        M::humanoidRuleAt(c.entry),
        M::faceEntryAt(c.entry),
        face + L::kRecordChannels + c.entry,
        face + L::kRecordEnable,
        face + L::kPhoneReport,
    };
    QVector<int> changed = differences(record, sent);
    // A flag the noise had already set is no difference.
    QVector<int> want;
    for (int at : expected)
      if (record[at] != sent[at]) want.append(at);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(changed, want);
    EXPECT_EQ(get(sent, M::kSensitivity, 4), 6);
    for (int at : expected) {
      if (at != M::kSensitivity) { EXPECT_EQ(get(sent, at), 1) << at; }
    }
    saved(Page::kType, 1);
  }
}

TEST_F(SmartAlertPageTest, TheChannelListAndTheRecordedChannelsOfAClearedSwitch) {
  device(1, 0);
  QByteArray record = smartRecord();
  put(record, M::kLinkage + L::kRecordEnable, 1, 1);
  put(record, M::kLinkage + L::kRecordChannels, 1, 1);
  put(record, M::kLinkage + L::kRecordChannels + 1, 1, 1);
  load(record);
  // One channel: no "All".
  ASSERT_EQ(w<QComboBox>("comboBoxCho")->count(), 1);
  EXPECT_EQ(w<QComboBox>("comboBoxCho")->itemText(0), QStringLiteral("1"));
  ASSERT_TRUE(w<QCheckBox>("checkBoxRecord")->isChecked());
  w<QCheckBox>("checkBoxRecord")->click();
  apply();
  const QByteArray sent = buffer();
  EXPECT_EQ(get(sent, M::kLinkage + L::kRecordEnable), 0);
  EXPECT_EQ(get(sent, M::kLinkage + L::kRecordChannels), 1);
  EXPECT_EQ(get(sent, M::kLinkage + L::kRecordChannels + 1), 1);
  saved(Page::kType, 1);
  // Four channels: "1" .. "4" and "All"; choosing one asks the dialog to bind it.
  device(4, 1, 1, 8);
  load(smartRecord());
  ASSERT_EQ(w<QComboBox>("comboBoxCho")->count(), 5);
  EXPECT_EQ(w<QComboBox>("comboBoxCho")->currentIndex(), 1);
  EXPECT_EQ(w<QComboBox>("comboBoxCho")->itemData(4).toInt(), -1);
  QList<int> asked;
  QObject::connect(&m_page, &Page::updateConfigByChannelChanged, &m_page,
                   [&](long, int ch) { asked.append(ch); });
  w<QComboBox>("comboBoxCho")->setCurrentIndex(4);
  EXPECT_EQ(asked, QList<int>{-1});
}

TEST_F(SmartAlertPageTest, RowsFollowTheOffersAndAHiddenRowIsNeverWritten) {
  struct Case {
    const char* what;
    int deviceType;
    int recordByte;          // set to 0 (-1: none)
    int abilityByte;         // of the channel's ability entry, set to 0 (-1: none)
    bool alarmSoundOffered;  // capability byte 188
    const char* row;
    bool shown;
    int at;                  // the row's byte
    bool noStorage = false;  // capability byte 133: a recorder without storage
  } cases[] = {
      {"record offered", 1, -1, -1, true, "checkBoxRecord", true, M::kLinkage + L::kRecordEnable},
      {"record not offered", 1, M::kSupportRecord, -1, true, "checkBoxRecord", false,
       M::kLinkage + L::kRecordEnable},
      {"phone report not offered", 1, M::kSupportPhoneReport, -1, true, "checkBoxPhoneReport", false,
       M::kLinkage + L::kPhoneReport},
      // A row the device does not offer is hidden whole: its face column's box too.
      {"record not offered, face column", 1, M::kSupportRecord, -1, true, "checkBoxRecordFace", false,
       M::faceLinkageAt(1) + L::kRecordEnable},
      {"phone report not offered, face column", 1, M::kSupportPhoneReport, -1, true,
       "checkBoxPhoneReportFace", false, M::faceLinkageAt(1) + L::kPhoneReport},
      {"record offered, face column", 1, -1, -1, true, "checkBoxRecordFace", true,
       M::faceLinkageAt(1) + L::kRecordEnable},
      // A recorder without storage records nothing on an alarm.
      {"no storage", 1, -1, -1, true, "checkBoxRecord", false, M::kLinkage + L::kRecordEnable, true},
      {"no storage, face column", 1, -1, -1, true, "checkBoxRecordFace", false,
       M::faceLinkageAt(1) + L::kRecordEnable, true},
      {"alarm sound offered", 1, -1, -1, true, "checkBoxAlarmSound", true, M::kLinkage + L::kAlarmSound},
      {"alarm sound not offered", 1, -1, -1, false, "checkBoxAlarmSound", false,
       M::kLinkage + L::kAlarmSound},
      {"no light on the channel", 1, -1, M::kAbilityAlarmLight, true, "checkBoxAlarmLight", false,
       M::kLinkage + L::kShowMessage},
      {"no channel abilities", 1, M::kSupportChannelAbility, -1, true, "checkBoxAlarmLight", false,
       M::kLinkage + L::kShowMessage},
      {"humanoid on a channel without it", 1, -1, M::kAbilityHumanoid, true, "checkBoxHumanoidDetect", false,
       M::humanoidRuleAt(1)},
      {"humanoid on a camera", 2, -1, M::kAbilityHumanoid, true, "checkBoxHumanoidDetect", true,
       M::humanoidRuleAt(1)},
      {"no face detection", 1, M::kSupportFaceDetect, -1, true, "checkBoxFaceDetect", false,
       M::faceEntryAt(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    device(4, 1, c.deviceType);
    m_capabilities[L::kCapAlarmSound] = c.alarmSoundOffered;
    m_capabilities[PanelRules::kCapNoStorage] = c.noStorage;
    QByteArray record = smartRecord();
    if (c.recordByte >= 0) put(record, c.recordByte, 1, 0);
    if (c.abilityByte >= 0) put(record, M::channelAbilityAt(1) + c.abilityByte, 1, 0);
    put(record, c.at, 1, 7);  // a value the box shows as checked
    load(record);
    EXPECT_EQ(w<QCheckBox>(c.row)->isHidden(), !c.shown);
    if (QLatin1String(c.row).startsWith(QLatin1String("checkBoxRecord"))) {
      EXPECT_EQ(w<QWidget>("labelRecord")->isHidden(), !c.shown) << "the row's label with it";
    }
    // The face column's boxes are usable while face detection is on.
    if (QLatin1String(c.row).endsWith(QLatin1String("Face")) && c.shown)
      w<QCheckBox>("checkBoxFaceDetect")->setChecked(true);
    w<QComboBox>("comboBoxSensitivity")->setCurrentIndex(0);
    if (c.shown) w<QCheckBox>(c.row)->click();
    apply();
    EXPECT_EQ(get(buffer(), c.at), c.shown ? 0 : 7);
    if (!c.shown && c.recordByte == M::kSupportFaceDetect) {
      // Nothing of any face entry changes.
      for (int at : differences(record, buffer())) {
        EXPECT_TRUE(at < M::kFaceEntries || at >= M::kSoundCount) << at;
      }
      EXPECT_TRUE(w<QToolButton>("btnAdvanceFace")->isHidden());
    }
    saved(Page::kType, 1);
  }
}

TEST_F(SmartAlertPageTest, APictureOpensTheEditorTheSwitchesChooseAndItsRegionReachesTheRecord) {
  device(4, 1);
  const QString file = picture();
  struct Case {
    const char* what;
    bool ruleMode, humanoid;
    const char* label;
  } cases[] = {
      {"plain grid", false, false, "Region"},
      {"humanoid grid", false, true, "Region"},
      {"humanoid rule", true, true, "Rule"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray record = smartRecord();
    put(record, M::kSupportHumanoidRule, 1, c.ruleMode);
    put(record, M::humanoidRuleAt(1), 1, c.humanoid);
    for (int row = 0; row < 32; ++row) put(record, M::kRegionMask + 4 * row, 4, 0);
    load(record);
    EXPECT_EQ(w<QLabel>("labelRegion")->text(), QLatin1String(c.label));
    EXPECT_EQ(w<QLabel>("labelConfigType")->text(),
              c.humanoid ? QStringLiteral("HumanoidDetect") : QStringLiteral("Motion Detect"));
    ASSERT_TRUE(w<QToolButton>("toolButtonRegionSetting")->isEnabled());
    QDialog* opened = nullptr;
    QTimer::singleShot(0, &m_page, [&] {
      const MotionRegionEditors& e = m_page.editors();
      if (e.plain()->isVisible()) {
        opened = e.plain();
        e.plain()->onSelectAll();
        e.plain()->onbtnOK();
      } else if (e.humanoid()->isVisible()) {
        opened = e.humanoid();
        e.humanoid()->onSelectAll();
        e.humanoid()->onbtnOK();
      } else if (e.rule()->isVisible()) {
        opened = e.rule();
        e.rule()->onButtonOK();
      }
    });
    m_page.onUpdateCapturePic(file);
    const MotionRegionEditors& e = m_page.editors();
    QDialog* expected = c.ruleMode   ? static_cast<QDialog*>(e.rule())
                        : c.humanoid ? static_cast<QDialog*>(e.humanoid())
                                     : static_cast<QDialog*>(e.plain());
    EXPECT_EQ(opened, expected);
    EXPECT_TRUE(m_page.isDirty());
    if (c.ruleMode) {
      // The rule, but not the switch that is the page's.
      EXPECT_EQ(QByteArray(m_page.configBuffer() + M::humanoidRuleAt(1) + 1, M::kHumanoidRuleBytes - 1),
                e.rule()->rule().mid(1));
    } else {
      EXPECT_EQ(get(buffer(), M::kRegionMask, 4), (1 << 22) - 1);
      EXPECT_EQ(get(buffer(), M::kRegionMask + 4 * 17, 4), (1 << 22) - 1);
      EXPECT_EQ(get(buffer(), M::kRegionMask + 4 * 18, 4), 0);
    }
    const size_t before = saves();
    apply();
    EXPECT_EQ(saves(), before + 1);
    saved(Page::kType, 1);
  }
  // Hidden, or with an editor open, the page opens nothing.
  m_page.hide();
  m_page.onUpdateCapturePic(file);
  EXPECT_FALSE(m_page.editors().anyShown());
}

TEST_F(SmartAlertPageTest, AGridTheRecordDoesNotMarkValidIsNeverWrittenNorEdited) {
  device(4, 0);
  QByteArray record = smartRecord();
  put(record, M::kRegionValid, 1, 0);
  for (int row = 0; row < 32; ++row) put(record, M::kRegionMask + 4 * row, 4, 0x1234 + row);
  // An earlier channel left a region in the editors.
  load(smartRecord());
  load(record);
  EXPECT_FALSE(w<QToolButton>("toolButtonRegionSetting")->isEnabled());
  EXPECT_EQ(m_page.editors().plain()->region().rows(), 0);
  EXPECT_EQ(m_page.editors().plain()->region().mask(0), 0u);
  // A picture that still arrives opens an empty grid whose OK writes nothing.
  QTimer::singleShot(0, &m_page, [&] { m_page.editors().plain()->onbtnOK(); });
  m_page.onUpdateCapturePic(picture());
  w<QComboBox>("comboBoxSensitivity")->setCurrentIndex(0);
  apply();
  for (int row = 0; row < 32; ++row) EXPECT_EQ(get(buffer(), M::kRegionMask + 4 * row, 4), 0x1234 + row);
  // In rule mode with humanoid detection on, the rule is edited whatever the grid.
  put(record, M::kSupportHumanoidRule, 1, 1);
  put(record, M::humanoidRuleAt(0), 1, 1);
  saved(Page::kType, 1);
  load(record);
  EXPECT_TRUE(w<QToolButton>("toolButtonRegionSetting")->isEnabled());
}

TEST_F(SmartAlertPageTest, TheEnableBoxAndTheFaceSwitchRuleTheirRows) {
  device(4, 1);
  QByteArray record = smartRecord();
  put(record, M::kEnable, 1, 0);
  load(record);
  for (const char* name :
       {"checkBoxHumanoidDetect", "comboBoxSensitivity", "toolButtonRegionSetting", "groupBox"})
    EXPECT_FALSE(w<QWidget>(name)->isEnabled()) << name;
  for (const char* name : {"checkBoxEnable", "comboBoxCho", "toolButtonApply", "toolButtonCancel"})
    EXPECT_TRUE(w<QWidget>(name)->isEnabled()) << name;
  w<QCheckBox>("checkBoxEnable")->click();
  EXPECT_TRUE(w<QWidget>("groupBox")->isEnabled());
  EXPECT_TRUE(w<QWidget>("toolButtonRegionSetting")->isEnabled());
  // The face column follows its switch; the advanced buttons are there.
  EXPECT_FALSE(w<QWidget>("checkBoxRecordFace")->isEnabled());
  EXPECT_FALSE(w<QWidget>("btnAdvanceFace")->isEnabled());
  EXPECT_TRUE(w<QWidget>("btnAdvance")->isEnabled());
  w<QCheckBox>("checkBoxFaceDetect")->click();
  EXPECT_TRUE(w<QWidget>("checkBoxRecordFace")->isEnabled());
  EXPECT_TRUE(w<QWidget>("btnAdvanceFace")->isEnabled());
}

TEST_F(SmartAlertPageTest, TheAdvancedDialogGivesBackItsBlockOnlyWhenAccepted) {
  device(4, 2);
  QByteArray record = smartRecord();
  for (int block : {M::kLinkage, M::faceLinkageAt(2)}) {
    put(record, block + L::kRecordDelay, 4, 30);
    put(record, block + L::kInterval, 4, 5);
  }
  struct Case {
    bool face, accept;
  } cases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
  const QString file = picture();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face ? "face" : "motion") + (c.accept ? " accepted" : " cancelled"));
    load(record);
    bool shown = false;
    bool reopened = false;
    QTimer::singleShot(0, &m_page, [&] {
      CSmartAlertAdvanced* d = m_page.advancedDialog();
      ASSERT_NE(d, nullptr);
      shown = d->isVisible();
      // A picture that arrives while the dialog is open opens no editor
      // (one that did would be closed here, after it was seen).
      QTimer::singleShot(0, &m_page, [&] {
        reopened = m_page.editors().anyShown();
        if (m_page.editors().plain()->isVisible()) m_page.editors().plain()->reject();
        if (m_page.editors().humanoid()->isVisible()) m_page.editors().humanoid()->reject();
      });
      m_page.onUpdateCapturePic(file);
      d->findChild<QLineEdit*>(QStringLiteral("lineEditInterval"))->setText(QStringLiteral("77"));
      if (c.accept) {
        d->onSave();
      } else {
        d->onCancel();
      }
    });
    if (c.face) {
      m_page.onAdvanceFace();
    } else {
      m_page.onAdvance();
    }
    EXPECT_TRUE(shown);
    EXPECT_FALSE(reopened);
    const int edited = c.face ? M::faceLinkageAt(2) : M::kLinkage;
    const int other = c.face ? M::kLinkage : M::faceLinkageAt(2);
    EXPECT_EQ(get(buffer(), edited + L::kInterval, 4), c.accept ? 77 : 5);
    EXPECT_EQ(get(buffer(), other + L::kInterval, 4), 5);
    EXPECT_EQ(m_page.isDirty(), c.accept);
    if (!c.accept) continue;
    // The block goes with the page's next save, with the page's own edits.
    w<QCheckBox>("checkBoxPhoneReport")->click();
    apply();
    EXPECT_EQ(get(buffer(), edited + L::kInterval, 4), 77);
    EXPECT_EQ(get(buffer(), M::kLinkage + L::kPhoneReport), 1);
    saved(Page::kType, 1);
  }
}

TEST_F(SmartAlertPageTest, TheAdvancedDialogOffersTheSoundAsThePagesAlarmSoundBoxSaysNow) {
  device(4, 0);
  struct Case {
    int stored;
    bool click, offered;
  } cases[] = {{0, false, false}, {0, true, true}, {1, false, true}, {1, true, false}, {7, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored * 10 + c.click);
    QByteArray record = smartRecord();
    put(record, M::kLinkage + L::kAlarmSound, 1, c.stored);
    load(record);
    if (c.click) w<QCheckBox>("checkBoxAlarmSound")->click();
    bool offered = !c.offered;
    QTimer::singleShot(0, &m_page, [&] {
      offered = m_page.advancedDialog()
                    ->findChild<QComboBox*>(QStringLiteral("comboBoxSoundPlayType"))
                    ->isEnabled();
      m_page.advancedDialog()->onCancel();
    });
    m_page.onAdvance();
    EXPECT_EQ(offered, c.offered);
    // The page's record is the device's until a save.
    EXPECT_EQ(get(buffer(), M::kLinkage + L::kAlarmSound), c.stored);
  }
  // Accepted, the dialog's block leaves the alarm sound to the page's box:
  // switched on, then back off before the save, it goes as stored.
  QByteArray record = smartRecord();
  put(record, M::kLinkage + L::kRecordDelay, 4, 30);
  load(record);
  w<QCheckBox>("checkBoxAlarmSound")->click();
  QTimer::singleShot(0, &m_page, [&] { m_page.advancedDialog()->onSave(); });
  m_page.onAdvance();
  EXPECT_TRUE(m_page.isDirty());
  w<QCheckBox>("checkBoxAlarmSound")->click();
  apply();
  EXPECT_EQ(get(buffer(), M::kLinkage + L::kAlarmSound), 0);
}

TEST_F(SmartAlertPageTest, AFailedReadLeavesTheChannelListAndCancelAndSendsNothing) {
  device(4, 1);
  m_page.show();
  answer(Page::kType, QByteArray(), 0);
  ASSERT_TRUE(m_page.isEnabled());
  EXPECT_FALSE(m_page.holdsRecord());
  EXPECT_TRUE(w<QWidget>("comboBoxCho")->isEnabled());
  EXPECT_TRUE(w<QWidget>("toolButtonCancel")->isEnabled());
  for (const char* name :
       {"checkBoxEnable", "groupBox", "toolButtonApply", "toolButtonOK", "toolButtonRegionSetting"})
    EXPECT_FALSE(w<QWidget>(name)->isEnabled()) << name;
  m_page.onSaveConfig();
  m_page.onAdvance();
  EXPECT_EQ(saves(), 0u);
  EXPECT_EQ(m_page.advancedDialog(), nullptr);
  // The next good read gives the form back.
  load(smartRecord());
  EXPECT_TRUE(w<QWidget>("checkBoxEnable")->isEnabled());
  EXPECT_TRUE(w<QWidget>("toolButtonApply")->isEnabled());
}

TEST_F(SmartAlertPageTest, AChannelPastTheEntriesIsOnlyShown) {
  device(66, 64);
  load(smartRecord());
  EXPECT_EQ(m_page.channelIndex(), -1);
  for (const char* name : {"checkBoxEnable", "comboBoxSensitivity", "groupBox", "toolButtonApply",
                           "toolButtonOK", "toolButtonRegionSetting"})
    EXPECT_FALSE(w<QWidget>(name)->isEnabled()) << name;
  EXPECT_TRUE(w<QWidget>("comboBoxCho")->isEnabled());
  EXPECT_TRUE(w<QWidget>("toolButtonCancel")->isEnabled());
  const size_t before = saves();
  m_page.onSaveConfig();
  EXPECT_EQ(saves(), before);
  m_page.onUpdateCapturePic(picture());
  EXPECT_FALSE(m_page.editors().anyShown());
  // A channel with an entry gets its form back, Apply and OK with it.
  bind(m_device, 1);
  m_channel = 1;
  load(smartRecord());
  for (const char* name : {"checkBoxEnable", "comboBoxSensitivity", "groupBox", "toolButtonApply",
                           "toolButtonOK", "toolButtonRegionSetting"})
    EXPECT_TRUE(w<QWidget>(name)->isEnabled()) << name;
  const size_t saved = saves();
  apply();
  EXPECT_EQ(saves(), saved + 1);
}

}  // namespace
}  // namespace configtest
