// The smart alert page's advanced dialog on a copy of the motion alarm
// record: which rows the record's offers show, what OK writes into the
// motion block or the channel's face block and nothing else, the record
// delay's messages, the sound list (custom voice button, a stored sound the
// list lacks carried), hidden rows and untouched switches carried as stored,
// channel flags only ever set, and a channel without a face entry.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <cstring>

#include "ConfigFixture.h"
#include "alarm/AlarmLinkage.h"
#include "alarm/CSmartAlertAdvanced.h"
#include "alarm/MotionAlarmRecord.h"
#include "binding/RecordBytes.h"
#include "editors/CAlarmPeriod.h"
#include "editors/WeekSchedule.h"

namespace configtest {
namespace {

namespace L = AlarmLinkage;
namespace M = MotionAlarmRecord;

void put(QByteArray& r, int at, int64_t v) { RecordBytes::writeInt(r.data(), int(r.size()), at, 4, v); }
int64_t get(const QByteArray& r, int at) {
  return RecordBytes::readInt(r.constData(), int(r.size()), at, 4, true);
}

// Every offer set, eight channels, three sounds (the custom voice second)
// and an alarm sound switched on in both blocks; random bytes elsewhere.
QByteArray motionRecord() {
  QByteArray r = randomBytes(M::kSize, 47);
  for (int at : {M::kSupportRecord, M::kSupportSnapshot, M::kSupportFtp, M::kSupportWriteLog,
                 M::kSupportSoundPlayType})
    r[at] = 1;
  put(r, M::kChannelCount, 4);
  put(r, M::kChannelCount2, 4);
  put(r, M::kSoundCount, 3);
  const int ids[] = {1, L::kCustomVoiceSound, 7};
  const char* names[] = {"Alarm", "Custom", "Beep"};
  for (int i = 0; i < 3; ++i) {
    const int at = M::kSounds + M::kSoundBytes * i;
    put(r, at, ids[i]);
    std::memset(r.data() + at + M::kSoundName, 0, M::kSoundNameBytes);
    std::memcpy(r.data() + at + M::kSoundName, names[i], std::strlen(names[i]));
  }
  for (int block : {M::kLinkage, M::faceLinkageAt(3)}) {
    put(r, block + L::kRecordDelay, 30);
    put(r, block + L::kInterval, 20);
    put(r, block + L::kSoundPlayType, 1);
    r[block + L::kAlarmSound] = 1;
    for (int at : {L::kTourEnable, L::kSnapEnable, L::kSendEmail, L::kBuzzer, L::kFtpUpload, L::kWriteLog})
      r[block + at] = 0;
    std::memset(r.data() + block + L::kTourChannels, 0, L::kFlagBytes);
    std::memset(r.data() + block + L::kSnapChannels, 0, L::kFlagBytes);
  }
  return r;
}

// Offsets inside [from, from + size) where a and b differ.
QVector<int> changedOutside(const QByteArray& a, const QByteArray& b, int from, int size) {
  QVector<int> out;
  for (int i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i] && (i < from || i >= from + size)) out.append(i);
  return out;
}

class SmartAlertAdvancedTest : public ConfigTest {
 protected:
  template <typename T>
  T* w(const char* name) {
    return formWidget<T>(m_dialog, name);
  }
  void load(int channel, bool face, bool hideBuzzer = false) {
    m_dialog.load(7, channel, m_record.constData(), int(m_record.size()), hideBuzzer, face);
    m_dialog.open();
  }
  // OK, then the record as the page has it once it takes an accepted block.
  bool ok() {
    clearToast();
    w<QToolButton>("toolButtonOK")->click();
    if (m_dialog.result() != QDialog::Accepted) return false;
    m_saved = m_record;
    return m_dialog.storeInto(m_saved.data(), int(m_saved.size()));
  }
  void check(const char* box, bool on) { w<QCheckBox>(box)->setChecked(on); }

  CSmartAlertAdvanced m_dialog;
  QByteArray m_record = motionRecord();
  QByteArray m_saved;
};

TEST_F(SmartAlertAdvancedTest, MotionModeShowsTheMotionBlockAndOkWritesOnlyIt) {
  load(2, false);
  EXPECT_EQ(m_dialog.title(), QStringLiteral("Advance"));
  EXPECT_EQ(m_dialog.blockOffset(), M::kLinkage);
  EXPECT_EQ(w<QLineEdit>("lineEditInterval")->text(), QStringLiteral("20"));
  EXPECT_EQ(w<QLineEdit>("lineEditRecordDelay")->text(), QStringLiteral("30"));
  for (const char* box : {"checkBoxTour", "checkBoxSnapshot", "checkBoxSendEmail", "checkBoxBuzzer",
                          "checkBoxWriteLog", "checkBoxFTP"})
    EXPECT_TRUE(w<QCheckBox>(box)->isVisibleTo(&m_dialog)) << box;
  auto* sound = w<QComboBox>("comboBoxSoundPlayType");
  ASSERT_EQ(sound->count(), 3);
  EXPECT_EQ(sound->currentText(), QStringLiteral("Alarm"));
  EXPECT_FALSE(w<QToolButton>("btnSetSound")->isVisibleTo(&m_dialog));
  widgettest::saveScreenshot(m_dialog);

  w<QLineEdit>("lineEditInterval")->setText(QStringLiteral("600"));
  w<QLineEdit>("lineEditRecordDelay")->setText(QStringLiteral("300"));
  for (const char* box : {"checkBoxTour", "checkBoxSnapshot", "checkBoxSendEmail", "checkBoxBuzzer",
                          "checkBoxWriteLog", "checkBoxFTP"})
    check(box, true);
  sound->setCurrentIndex(2);
  ASSERT_TRUE(ok());
  const int b = M::kLinkage;
  EXPECT_EQ(get(m_saved, b + L::kInterval), 600);
  EXPECT_EQ(get(m_saved, b + L::kRecordDelay), 300);
  for (int at : {L::kTourEnable, L::kSnapEnable, L::kSendEmail, L::kBuzzer, L::kWriteLog, L::kFtpUpload})
    EXPECT_EQ(m_saved[b + at], 1) << at;
  // Checked tour and snapshot flag the dialog's channel, and only it.
  for (int flags : {L::kTourChannels, L::kSnapChannels}) {
    EXPECT_EQ(m_saved[b + flags + 2], 1);
    EXPECT_EQ(QByteArray(m_saved.constData() + b + flags, L::kFlagBytes).count('\1'), 1);
  }
  EXPECT_EQ(get(m_saved, b + L::kSoundPlayType), 7);
  EXPECT_TRUE(changedOutside(m_record, m_saved, b, L::kBlockBytes).isEmpty());
}

TEST_F(SmartAlertAdvancedTest, FaceModeEditsTheChannelsFaceBlockAndNeverTheSound) {
  load(3, true);
  EXPECT_EQ(m_dialog.blockOffset(), 72864 + 2612 * 3);
  EXPECT_FALSE(w<QComboBox>("comboBoxSoundPlayType")->isVisibleTo(&m_dialog));
  EXPECT_FALSE(w<QToolButton>("btnSetSound")->isVisibleTo(&m_dialog));
  w<QLineEdit>("lineEditInterval")->setText(QStringLiteral("45"));
  check("checkBoxTour", true);
  ASSERT_TRUE(ok());
  const int b = M::faceLinkageAt(3);
  EXPECT_EQ(get(m_saved, b + L::kInterval), 45);
  EXPECT_EQ(m_saved[b + L::kTourChannels + 3], 1);
  EXPECT_EQ(get(m_saved, b + L::kSoundPlayType), 1);
  EXPECT_TRUE(changedOutside(m_record, m_saved, b, L::kBlockBytes).isEmpty());
  widgettest::saveScreenshot(m_dialog, QStringLiteral("face"));
}

TEST_F(SmartAlertAdvancedTest, TheRecordDelayIsCheckedOnlyWhereItIsShown) {
  struct Case {
    const char* typed;  // null: as stored
    int stored;
    bool offered;
    const char* message;  // null: accepted
    int saved;
  } cases[] = {
      {nullptr, 0, true, "The time of record delay must be more than the 10!", 0},
      {"", 30, true, "The time of record delay must be more than the 10!", 0},
      {"9", 30, true, "The time of record delay must be more than the 10!", 9},
      {"10", 30, true, nullptr, 10},
      {"300", 30, true, nullptr, 300},
      {nullptr, 3001, true, "The time of record delay must be less than the 300!", 3001},
      // A device without recording hides the row: its stored value goes back.
      {nullptr, 0, false, nullptr, 0},
      {nullptr, 3001, false, nullptr, 3001},
  };
  for (const Case& c : cases) {
    m_record[M::kSupportRecord] = c.offered ? 1 : 0;
    put(m_record, M::kLinkage + L::kRecordDelay, c.stored);
    load(0, false);
    EXPECT_EQ(w<QLineEdit>("lineEditRecordDelay")->isVisibleTo(&m_dialog), c.offered);
    EXPECT_EQ(w<QLineEdit>("lineEditRecordDelay")->text(), QString::number(c.stored));
    if (c.typed) w<QLineEdit>("lineEditRecordDelay")->setText(QLatin1String(c.typed));
    const bool accepted = ok();
    EXPECT_EQ(accepted, c.message == nullptr) << c.stored << " " << (c.typed ? c.typed : "-");
    EXPECT_EQ(toast(), c.message ? QLatin1String(c.message) : QString()) << c.stored;
    if (!accepted) {
      // Refused: the dialog stays open with the value kept in its copy only.
      EXPECT_TRUE(m_dialog.isVisible());
      EXPECT_EQ(get(m_dialog.block(), L::kRecordDelay), c.saved);
      EXPECT_EQ(get(m_record, M::kLinkage + L::kRecordDelay), c.stored);
      m_dialog.reject();
    } else {
      EXPECT_EQ(get(m_saved, M::kLinkage + L::kRecordDelay), c.saved);
    }
  }
}

TEST_F(SmartAlertAdvancedTest, TheSoundListShowsTheDevicesSoundsAndCarriesOneItLacks) {
  struct Case {
    int stored;
    int count;
    char alarmSound;
    const char* shown;  // the current item, "" for none
    bool voiceButton;
  } cases[] = {
      {1, 3, 1, "Alarm", false},
      {L::kCustomVoiceSound, 3, 1, "Custom", true},
      // Neither a stored sound the list lacks nor an empty list becomes an
      // entry's id: OK carries the stored one.
      {777, 3, 1, "", false},
      {777, 0, 1, "", false},
      {1, 1000, 1, "Alarm", false},
      {L::kCustomVoiceSound, 3, 0, "Custom", true},
  };
  for (const Case& c : cases) {
    put(m_record, M::kLinkage + L::kSoundPlayType, c.stored);
    put(m_record, M::kSoundCount, c.count);
    m_record[M::kLinkage + L::kAlarmSound] = c.alarmSound;
    load(0, false);
    auto* sound = w<QComboBox>("comboBoxSoundPlayType");
    EXPECT_EQ(sound->count(), std::clamp(c.count, 0, M::kMaxSounds)) << c.stored;
    EXPECT_EQ(sound->currentText(), QLatin1String(c.shown)) << c.stored;
    // The alarm sound switch is the device's: off, the row stays but is locked.
    EXPECT_EQ(sound->isEnabled(), c.alarmSound != 0);
    EXPECT_TRUE(sound->isVisibleTo(&m_dialog));
    EXPECT_EQ(w<QToolButton>("btnSetSound")->isVisibleTo(&m_dialog), c.voiceButton) << c.stored;
    ASSERT_TRUE(ok()) << c.stored;
    EXPECT_EQ(get(m_saved, M::kLinkage + L::kSoundPlayType), c.stored);
    EXPECT_EQ(m_saved[M::kLinkage + L::kAlarmSound], c.alarmSound);
  }
  // Picking the custom voice shows its button, another sound hides it.
  put(m_record, M::kSoundCount, 3);
  m_record[M::kLinkage + L::kAlarmSound] = 1;
  load(0, false);
  w<QComboBox>("comboBoxSoundPlayType")->setCurrentIndex(1);
  EXPECT_TRUE(w<QToolButton>("btnSetSound")->isVisibleTo(&m_dialog));
  widgettest::saveScreenshot(m_dialog, QStringLiteral("voice"));
  w<QComboBox>("comboBoxSoundPlayType")->setCurrentIndex(2);
  EXPECT_FALSE(w<QToolButton>("btnSetSound")->isVisibleTo(&m_dialog));
  // A device without a sound list hides the row and never writes it.
  m_record[M::kSupportSoundPlayType] = 0;
  put(m_record, M::kLinkage + L::kSoundPlayType, 9);
  load(0, false);
  EXPECT_FALSE(w<QComboBox>("comboBoxSoundPlayType")->isVisibleTo(&m_dialog));
  ASSERT_TRUE(ok());
  EXPECT_EQ(get(m_saved, M::kLinkage + L::kSoundPlayType), 9);
}

TEST_F(SmartAlertAdvancedTest, HiddenRowsAndUntouchedSwitchesGoBackAsStored) {
  // One channel hides the tour, the buzzer follows the page, and the record's
  // offers hide snapshot, log and FTP.
  put(m_record, M::kChannelCount, 1);
  put(m_record, M::kChannelCount2, 0);
  for (int at : {M::kSupportSnapshot, M::kSupportWriteLog, M::kSupportFtp}) m_record[at] = 0;
  const int b = M::kLinkage;
  for (int at : {L::kTourEnable, L::kSnapEnable, L::kBuzzer, L::kWriteLog, L::kFtpUpload, L::kSendEmail})
    m_record[b + at] = 7;
  load(0, false, true);
  for (const char* box :
       {"checkBoxTour", "checkBoxSnapshot", "checkBoxBuzzer", "checkBoxWriteLog", "checkBoxFTP"})
    EXPECT_FALSE(w<QCheckBox>(box)->isVisibleTo(&m_dialog)) << box;
  EXPECT_TRUE(w<QCheckBox>("checkBoxSendEmail")->isChecked());
  // The hidden boxes are changed behind the operator's back: still nothing
  // of theirs is written, nor their channel flags.
  check("checkBoxTour", false);
  check("checkBoxSnapshot", false);
  ASSERT_TRUE(ok());
  for (int at : {L::kTourEnable, L::kSnapEnable, L::kBuzzer, L::kWriteLog, L::kFtpUpload, L::kSendEmail})
    EXPECT_EQ(m_saved[b + at], 7) << at;
  EXPECT_EQ(m_saved[b + L::kTourChannels], 0);
  // A shown switch the operator turns off is written as 0; flags once set stay.
  m_record[b + L::kTourChannels + 1] = 1;
  put(m_record, M::kChannelCount, 8);
  load(1, false);
  check("checkBoxTour", false);
  check("checkBoxSendEmail", false);
  ASSERT_TRUE(ok());
  EXPECT_EQ(m_saved[b + L::kTourEnable], 0);
  EXPECT_EQ(m_saved[b + L::kSendEmail], 0);
  EXPECT_EQ(m_saved[b + L::kTourChannels + 1], 1);
}

TEST_F(SmartAlertAdvancedTest, APeriodTakenAndACancelledOpeningLeaveTheRecordAlone) {
  load(0, false);
  // The period dialog's OK writes into the copy; the record changes only
  // when the page takes an accepted block.
  widgettest::whenModal([](QWidget* modal) {
    auto* period = qobject_cast<CAlarmPeriod*>(modal);
    ASSERT_NE(period, nullptr);
    // Sunday 08:00 to 12:00.
    QByteArray week(WeekSchedule::kWeekBytes, '\0');
    put(week, 0, 1);
    put(week, 4, 8);
    put(week, 16, 12);
    period->setAlarmPeriod(week.constData());
    period->onbtnOK();
  });
  w<QToolButton>("toolButtonPeriodSetting")->click();
  EXPECT_EQ(get(m_dialog.block(), L::kAlarmPeriod), 1);
  EXPECT_EQ(get(m_dialog.block(), L::kAlarmPeriod + 4), 8);
  EXPECT_EQ(get(m_dialog.block(), L::kAlarmPeriod + 16), 12);
  w<QLineEdit>("lineEditInterval")->setText(QStringLiteral("5"));
  w<QToolButton>("toolButtonCancel")->click();
  EXPECT_EQ(m_dialog.result(), QDialog::Rejected);
  // The next opening starts from the page's record again.
  load(0, false);
  EXPECT_EQ(w<QLineEdit>("lineEditInterval")->text(), QStringLiteral("20"));
  EXPECT_EQ(m_dialog.block().mid(L::kAlarmPeriod, WeekSchedule::kWeekBytes),
            m_record.mid(M::kLinkage + L::kAlarmPeriod, WeekSchedule::kWeekBytes));
  m_dialog.reject();
}

TEST_F(SmartAlertAdvancedTest, WithoutABlockToEditTheFormIsLockedAndNothingIsWritten) {
  struct Case {
    int channel;
    bool face;
    int size;
  } cases[] = {{64, true, M::kSize}, {100, true, M::kSize}, {0, false, M::kSize - 1}, {0, false, 0}};
  for (const Case& c : cases) {
    m_dialog.load(7, c.channel, c.size ? m_record.constData() : nullptr, c.size, false, c.face);
    EXPECT_EQ(m_dialog.blockOffset(), -1) << c.channel;
    EXPECT_TRUE(m_dialog.block().isEmpty());
    EXPECT_FALSE(w<QToolButton>("toolButtonOK")->isEnabled());
    QByteArray copy = m_record;
    EXPECT_FALSE(m_dialog.storeInto(copy.data(), int(copy.size())));
    EXPECT_EQ(copy, m_record);
  }
  // A motion block is there for any channel, the device itself included.
  m_dialog.load(7, 200, m_record.constData(), int(m_record.size()), false, false);
  EXPECT_EQ(m_dialog.blockOffset(), M::kLinkage);
  EXPECT_TRUE(w<QToolButton>("toolButtonOK")->isEnabled());
}

}  // namespace
}  // namespace configtest
