// The General system page on the fake engine: the form a general record
// gives, the time-zone sign, the language table, the running clock, the
// buttons, the daylight-saving hand-off and a failed read.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <ctime>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "system/CDSTSettingDlg.h"
#include "system/CSystemConfig.h"
#include "system/GeneralConfigRecord.h"

namespace configtest {
namespace {

namespace R = GeneralConfigRecord;
constexpr int kSize = R::kSize;
constexpr char kSaved[] = "SetDeviceConfig(7,-1,39,";

void put(QByteArray& r, int at, int width, int64_t value) {
  RecordBytes::writeInt(r.data(), kSize, at, width, value);
}
int64_t get(const QByteArray& r, int at, int width = 4) {
  return RecordBytes::readInt(r.constData(), kSize, at, width, true);
}
void putNames(QByteArray& r, int countAt, int firstAt, int count, const QStringList& names) {
  put(r, countAt, 4, count);
  for (int i = 0; i < names.size(); ++i)
    RecordBytes::writeText(r.data(), kSize, firstAt + i * R::kNameBytes, R::kNameBytes, names[i]);
}
void putPoint(QByteArray& r, int at, std::initializer_list<int> words) {
  int i = 0;
  for (int w : words) put(r, at + 4 * i++, 4, w);
}

// A recorder at UTC+08:00 listing two known languages and one the program
// does not know, French chosen, NTSC, daylight saving on.
QByteArray generalRecord() {
  QByteArray r(kSize, '\0');
  put(r, R::kTimeZoneOffered, 1, 1);
  put(r, R::kTimeZone, 4, -480);
  putNames(r, R::kLanguageCount, R::kLanguageNames, 3, {"English", "Klingon", "French"});
  putNames(r, R::kVideoStandardCount, R::kVideoStandardNames, 2, {"PAL", "NTSC"});
  putPoint(r, R::kDate, {2026, 3, 14});
  putPoint(r, R::kTime, {12, 34, 56});
  put(r, R::kDiskFullAction, 4, 1);
  put(r, R::kStandbyMinutes, 4, 10);
  put(r, R::kVideoStandard, 4, 1);
  put(r, R::kLanguage, 4, 7);
  put(r, R::kDateFormat, 4, 2);
  put(r, R::kDateSeparator, 4, 1);
  put(r, R::kTimeFormat, 4, 1);
  put(r, R::kDstEnabled, 4, 1);
  putPoint(r, R::kDstBegin, {2019, 3, 5, 0, 2, 0});
  putPoint(r, R::kDstEnd, {2019, 10, 5, 0, 3, 0});
  return r;
}

class SystemConfigPageTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 0);
    bind(7, -1);
    m_page.resize(760, 560);
  }
  template <typename T>
  T* w(const char* name) {
    return qobject_cast<T*>(ConfigRecordBinder::findNamed(&m_page, name));
  }
  void load(const QByteArray& record, int result = 1) {
    if (!m_page.isVisible()) m_page.show();
    answer(R::kType, record, result);
  }
  void reload(const QByteArray& record) {
    m_page.hide();
    load(record);
  }
  QByteArray buffer() const { return QByteArray(const_cast<CSystemConfig&>(m_page).configBuffer(), kSize); }
  QStringList items(const char* combo) {
    QStringList texts;
    auto* box = w<QComboBox>(combo);
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i) + "=" + box->itemData(i).toString();
    return texts;
  }
  void apply() { w<QToolButton>("toolButtonApply")->click(); }
  CSystemConfig m_page;
};

TEST_F(SystemConfigPageTest, ARecordFillsTheForm) {
  load(generalRecord());
  EXPECT_TRUE(m_page.isEnabled());
  EXPECT_EQ(m_page.objectName(), QStringLiteral("DeviceConfigWidget_CSystemConfig"));
  EXPECT_EQ(w<QComboBox>("comboBoxTimeZone")->count(), R::kTimeZones);
  EXPECT_EQ(w<QComboBox>("comboBoxTimeZone")->currentText(), QStringLiteral("[UTC+08:00]"));
  EXPECT_FALSE(w<QLabel>("labelTimeZone")->isHidden());
  EXPECT_EQ(w<QDateEdit>("dateEditDate")->date(), QDate(2026, 3, 14));
  EXPECT_EQ(w<QTimeEdit>("timeEditTime")->time(), QTime(12, 34, 56));
  EXPECT_EQ(w<QTimeEdit>("timeEditTime")->displayFormat(), QStringLiteral("hh:mm:ss"));
  EXPECT_TRUE(w<QCheckBox>("checkBoxDST")->isChecked());
  EXPECT_TRUE(w<QToolButton>("toolButtonDSTSetting")->isEnabled());
  EXPECT_EQ(w<QComboBox>("comboBoxDateFormat")->currentText(), QStringLiteral("DDMMYY"));
  EXPECT_EQ(w<QComboBox>("comboBoxDateSeparator")->currentText(), QStringLiteral("-"));
  EXPECT_EQ(w<QComboBox>("comboBoxTimeFormat")->currentText(), QStringLiteral("12H"));
  EXPECT_EQ(items("comboBoxLanguage"), (QStringList{"English=0", "French=7"}));
  EXPECT_EQ(w<QComboBox>("comboBoxLanguage")->currentText(), QStringLiteral("French"));
  EXPECT_EQ(w<QComboBox>("comboBoxOprWhenDiskFull")->currentText(), QStringLiteral("OverWrite"));
  EXPECT_EQ(items("comboBoxVideoStandard"), (QStringList{"PAL=", "NTSC="}));
  EXPECT_EQ(w<QComboBox>("comboBoxVideoStandard")->currentText(), QStringLiteral("NTSC"));
  EXPECT_EQ(w<QLineEdit>("lineEditStandbyTime")->text(), QStringLiteral("10"));
  // The unit stands apart from its field.
  QCoreApplication::sendPostedEvents();
  EXPECT_GT(w<QLabel>("label_10")->x() - w<QLineEdit>("lineEditStandbyTime")->geometry().right() - 1, 0);
  // The four buttons wear the style's name.
  EXPECT_EQ(w<QToolButton>("toolButtonOK")->objectName(), QStringLiteral("WhiteToolButton"));
  // The clock ticks every second for as long as the page lives.
  EXPECT_TRUE(m_page.clockTimer()->isActive());
  EXPECT_EQ(m_page.clockTimer()->interval(), 1000);
  widgettest::saveScreenshot(m_page);
}

TEST_F(SystemConfigPageTest, TimeZoneSignOnLoadAndSave) {
  struct Case {
    int stored;
    const char* shown;  // null: no item has it (the first is shown)
    const char* pick;   // null: left as loaded
    int saved;
  } cases[] = {
      {0, "[UTC+00:00]", nullptr, 0},
      {-345, "[UTC+05:45]", nullptr, -345},
      {210, "[UTC-03:30]", nullptr, 210},
      {-330, "[UTC+05:30]", nullptr, -330},
      {-480, "[UTC+08:00]", "[UTC+05:30]", -330},
      {-480, "[UTC+08:00]", "[UTC-03:30]", 210},
      {-480, "[UTC+08:00]", "[UTC+05:45]", -345},
      {-480, "[UTC+08:00]", "[UTC+00:00]", 0},
      {-480, "[UTC+08:00]", "[UTC-12:00]", 720},
      // A zone the list lacks (UTC+08:45) shows as an item of its own and is kept.
      {-525, "[UTC+08:45]", nullptr, -525},
      {-525, "[UTC+08:45]", "[UTC+13:00]", -780},
      {60, "[UTC-01:00]", nullptr, 60},
      {15, "[UTC-00:15]", nullptr, 15},
      // A zone no clock has shows the list's first, and is kept unless chosen.
      {100000, nullptr, nullptr, 100000},
      {-481, "[UTC+08:01]", nullptr, -481},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    QByteArray record = generalRecord();
    put(record, R::kTimeZone, 4, c.stored);
    reload(record);
    auto* zone = w<QComboBox>("comboBoxTimeZone");
    if (c.shown) { EXPECT_EQ(zone->currentText(), QString::fromLatin1(c.shown)); }
    // Only the loaded record's own zone is added to the list.
    const bool listed = c.shown && zone->findText(QString::fromLatin1(c.shown)) < R::kTimeZones;
    EXPECT_EQ(zone->count(), R::kTimeZones + (c.shown && !listed ? 1 : 0));
    if (c.pick) zone->setCurrentIndex(zone->findText(QString::fromLatin1(c.pick)));
    apply();
    EXPECT_EQ(get(buffer(), R::kTimeZone), c.saved);
    saved(R::kType, 1);
  }
}

TEST_F(SystemConfigPageTest, AZoneTheDeviceDoesNotOfferIsHiddenAndKept) {
  QByteArray record = generalRecord();
  put(record, R::kTimeZoneOffered, 1, 0);
  put(record, R::kTimeZone, 4, -345);
  load(record);
  EXPECT_TRUE(w<QComboBox>("comboBoxTimeZone")->isHidden());
  EXPECT_TRUE(w<QLabel>("labelTimeZone")->isHidden());
  w<QComboBox>("comboBoxTimeZone")->setCurrentIndex(0);
  apply();
  EXPECT_EQ(get(buffer(), R::kTimeZone), -345);
  // Offered again: both show.
  saved(R::kType, 1);
  reload(generalRecord());
  EXPECT_FALSE(w<QComboBox>("comboBoxTimeZone")->isHidden());
  EXPECT_FALSE(w<QLabel>("labelTimeZone")->isHidden());
}

TEST_F(SystemConfigPageTest, LanguagesComeFromTheDevicesNamesMatchedAgainstTheTable) {
  struct Case {
    const char* what;
    int count;
    QStringList names;
    int stored;
    QStringList items;
    QString shown;
  } cases[] = {
      {"two known, one not", 3, {"English", "Klingon", "French"}, 7, {"English=0", "French=7"}, "French"},
      {"stored not listed", 2, {"English", "French"}, 8, {"English=0", "French=7"}, "English"},
      {"names match exactly", 2, {"english", "French "}, 0, {}, ""},
      {"none known", 1, {"Klingon"}, 5, {}, ""},
      {"count past the room", 100000, {"German", "Dutch"}, 31, {"German=8", "Dutch=31"}, "Dutch"},
      {"negative count", -1, {"German"}, 8, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray record = generalRecord();
    record.replace(R::kLanguageNames, R::kLanguageRoom * R::kNameBytes,
                   QByteArray(R::kLanguageRoom * R::kNameBytes, '\0'));
    putNames(record, R::kLanguageCount, R::kLanguageNames, c.count, c.names);
    put(record, R::kLanguage, 4, c.stored);
    reload(record);
    EXPECT_EQ(items("comboBoxLanguage"), c.items);
    EXPECT_EQ(w<QComboBox>("comboBoxLanguage")->currentText(), c.shown);
    // A language the operator did not choose is never replaced (an empty
    // list does not turn the device to English).
    apply();
    EXPECT_EQ(get(buffer(), R::kLanguage), c.stored);
    saved(R::kType, 1);
  }
  // Choosing one stores its table index.
  reload(generalRecord());
  w<QComboBox>("comboBoxLanguage")->setCurrentIndex(0);
  apply();
  EXPECT_EQ(get(buffer(), R::kLanguage), 0);
}

TEST_F(SystemConfigPageTest, VideoStandardsAreCutToTheRecordsRoom) {
  QByteArray record = generalRecord();
  putNames(record, R::kVideoStandardCount, R::kVideoStandardNames, 9, {"PAL", "NTSC", "SECAM"});
  // What would be a fourth name is the date that follows: never read as one.
  load(record);
  EXPECT_EQ(items("comboBoxVideoStandard"), (QStringList{"PAL=", "NTSC=", "SECAM="}));
  w<QComboBox>("comboBoxVideoStandard")->setCurrentIndex(2);
  apply();
  EXPECT_EQ(get(buffer(), R::kVideoStandard), 2);
}

// This machine in a zone with daylight saving for one test: the gaps of
// 2026-03-29 (Europe) and 2026-03-08 (America) lie in its local time.
class MachineZone {
 public:
  explicit MachineZone(const char* zone) : m_was(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  ~MachineZone() {
    if (m_had)
      qputenv("TZ", m_was);
    else
      qunsetenv("TZ");
    tzset();
  }

 private:
  QByteArray m_was;
  bool m_had;
};

TEST_F(SystemConfigPageTest, ClockRunsWithTheDateAndStandsStillWhileEdited) {
  struct Case {
    QDate date;
    QTime time;
    bool focused;
    QDate nextDate;
    QTime nextTime;
  } cases[] = {
      {QDate(2026, 3, 14), QTime(12, 34, 56), false, QDate(2026, 3, 14), QTime(12, 34, 57)},
      // Past midnight the date moves on too, so a save then never sets the device a day back.
      {QDate(2026, 12, 31), QTime(23, 59, 59), false, QDate(2027, 1, 1), QTime(0, 0, 0)},
      {QDate(2028, 2, 28), QTime(23, 59, 59), false, QDate(2028, 2, 29), QTime(0, 0, 0)},
      // The device's own time: a daylight-saving gap of this machine's zone is no gap on screen.
      {QDate(2026, 3, 29), QTime(1, 59, 59), false, QDate(2026, 3, 29), QTime(2, 0, 0)},
      {QDate(2026, 3, 8), QTime(1, 59, 59), false, QDate(2026, 3, 8), QTime(2, 0, 0)},
      {QDate(2026, 3, 14), QTime(23, 59, 59), true, QDate(2026, 3, 14), QTime(23, 59, 59)},
  };
  ASSERT_TRUE(widgettest::showActive(m_page));
  load(generalRecord());
  auto* date = w<QDateEdit>("dateEditDate");
  auto* time = w<QTimeEdit>("timeEditTime");
  for (const char* zone : {"Europe/Berlin", "America/New_York"}) {
    const MachineZone machine(zone);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(zone) + " " + c.time.toString().toStdString() + (c.focused ? " focused" : ""));
      date->setDate(c.date);
      time->setTime(c.time);
      if (c.focused) {
        time->setFocus();
        ASSERT_TRUE(time->hasFocus());
      } else {
        w<QComboBox>("comboBoxDateFormat")->setFocus();
      }
      m_page.onUpdateDateTime();
      EXPECT_EQ(date->date(), c.nextDate);
      EXPECT_EQ(time->time(), c.nextTime);
    }
  }
  // The running clock is no edit; a save sends what the page shows.
  w<QComboBox>("comboBoxDateFormat")->setFocus();
  date->setDate(QDate(2026, 12, 31));
  time->setTime(QTime(23, 59, 59));
  m_page.onUpdateDateTime();
  apply();
  const QByteArray sent = buffer();
  EXPECT_EQ(get(sent, R::kDate), 2027);
  EXPECT_EQ(get(sent, R::kDate + 4), 1);
  EXPECT_EQ(get(sent, R::kDate + 8), 1);
  EXPECT_EQ(get(sent, R::kTime), 0);
  EXPECT_EQ(get(sent, R::kTime + 8), 0);
}

TEST_F(SystemConfigPageTest, RunningClockNeverMarksThePageChanged) {
  load(generalRecord());
  for (int i = 0; i < 5; ++i) m_page.onUpdateDateTime();
  EXPECT_FALSE(m_page.isDirty());
  w<QComboBox>("comboBoxTimeFormat")->setCurrentIndex(0);
  EXPECT_TRUE(m_page.isDirty());
}

TEST_F(SystemConfigPageTest, CancelNeverWritesAndOkWritesThenReturns) {
  load(generalRecord());
  QSignalSpy back(&m_page, &CSystemConfig::returnToMainPanel);
  w<QComboBox>("comboBoxDateSeparator")->setCurrentIndex(2);
  const size_t before = callCount(kSaved);
  w<QToolButton>("toolButtonCancel")->click();
  EXPECT_EQ(callCount(kSaved), before);
  EXPECT_EQ(back.size(), 1);
  EXPECT_EQ(get(buffer(), R::kDateSeparator), 1);
  w<QToolButton>("toolButtonOK")->click();
  EXPECT_EQ(callCount(kSaved), before + 1);
  EXPECT_EQ(back.size(), 2);
  EXPECT_EQ(get(buffer(), R::kDateSeparator), 2);
  EXPECT_FALSE(m_page.isEnabled());  // until the save result
  saved(R::kType, 1);
  EXPECT_TRUE(m_page.isEnabled());
}

TEST_F(SystemConfigPageTest, StandbyTimeTextAndUnboundBytes) {
  struct Case {
    const char* text;
    int saved;
  } cases[] = {{"", 0}, {"0", 0}, {"7", 7}, {"60", 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QRandomGenerator random(39);
    QByteArray record = generalRecord();
    // Noise wherever the page binds nothing.
    for (int at : {1, 100, 219, 224, 227, 8632, 8648, 8660, 8700, 8731, 8760, 8763})
      put(record, at, 1, random.bounded(1, 256));
    reload(record);
    w<QLineEdit>("lineEditStandbyTime")->setText(QString::fromLatin1(c.text));
    apply();
    QByteArray expected = record;
    put(expected, R::kStandbyMinutes, 4, c.saved);
    EXPECT_EQ(buffer().toHex(), expected.toHex());
    saved(R::kType, 1);
  }
  // Typing takes whole minutes only; a two-digit number past 60 can still be
  // typed (the validator waits for more), and is refused on save.
  const QValidator* validator = w<QLineEdit>("lineEditStandbyTime")->validator();
  ASSERT_TRUE(validator);
  const std::pair<const char*, QValidator::State> typing[] = {{"-1", QValidator::Invalid},
                                                              {"x", QValidator::Invalid},
                                                              {"123", QValidator::Invalid},
                                                              {"61", QValidator::Intermediate},
                                                              {"60", QValidator::Acceptable}};
  for (const auto& [text, state] : typing) {
    QString typed = QString::fromLatin1(text);
    int at = 0;
    EXPECT_EQ(validator->validate(typed, at), state) << text;
  }
  reload(generalRecord());
  clearToast();
  w<QLineEdit>("lineEditStandbyTime")->setText(QStringLiteral("61"));
  const size_t before = callCount(kSaved);
  apply();
  EXPECT_EQ(callCount(kSaved), before);
  // The framework's own refusal names the field by its caption and its range.
  EXPECT_EQ(toast(), QStringLiteral("Invalid value: Standby Time (0-%1)").arg(R::kStandbyMaximum));
  EXPECT_EQ(get(buffer(), R::kStandbyMinutes), 10);
}

TEST_F(SystemConfigPageTest, DaylightSavingSettingFollowsTheCheckBox) {
  QByteArray record = generalRecord();
  put(record, R::kDstEnabled, 4, 0);
  load(record);
  auto* setting = w<QToolButton>("toolButtonDSTSetting");
  EXPECT_FALSE(setting->isEnabled());
  w<QCheckBox>("checkBoxDST")->setChecked(true);
  EXPECT_TRUE(setting->isEnabled());
  w<QCheckBox>("checkBoxDST")->setChecked(false);
  EXPECT_FALSE(setting->isEnabled());
}

TEST_F(SystemConfigPageTest, DaylightSavingDialogTakesTheRecordYearAndOnlyOkKeepsItsPoints) {
  load(generalRecord());
  auto* setting = w<QToolButton>("toolButtonDSTSetting");
  // Cancel: the points keep everything but the record's year, which the
  // next Apply sends.
  setting->click();
  auto* dialog = qobject_cast<CDSTSettingDlg*>(m_page.binder()->subForm());
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->findChild<QComboBox*>("comboBoxMonthBegin")->currentText(), QStringLiteral("March"));
  widgettest::saveScreenshot(*dialog);
  dialog->findChild<QComboBox*>("comboBoxMonthBegin")->setCurrentIndex(3);
  qobject_cast<QToolButton*>(ConfigRecordBinder::findNamed(dialog, "toolButtonCancel"))->click();
  QByteArray expected = generalRecord();
  put(expected, R::kDstBegin, 4, 2026);
  put(expected, R::kDstEnd, 4, 2026);
  EXPECT_EQ(buffer().mid(R::kDstBegin).toHex(), expected.mid(R::kDstBegin).toHex());
  EXPECT_TRUE(m_page.isDirty());
  const size_t before = callCount(kSaved);
  apply();
  EXPECT_EQ(callCount(kSaved), before + 1);
  EXPECT_EQ(get(buffer(), R::kDstEnd), 2026);
  saved(R::kType, 1);

  // OK: the edited begin month goes into the record.
  QSignalSpy dirty(&m_page, &CSystemConfig::dirtyChanged);
  setting->click();
  dialog = qobject_cast<CDSTSettingDlg*>(m_page.binder()->subForm());
  ASSERT_TRUE(dialog);
  dialog->findChild<QComboBox*>("comboBoxMonthBegin")->setCurrentIndex(3);
  qobject_cast<QToolButton*>(ConfigRecordBinder::findNamed(dialog, "toolButtonOK"))->click();
  EXPECT_EQ(get(buffer(), R::kDstBegin + 4), 4);
  EXPECT_EQ(get(buffer(), R::kDstEnd + 4), 10);
  ASSERT_FALSE(dirty.isEmpty());
  EXPECT_TRUE(dirty.last()[0].toBool());
}

// Whatever the record read before held (daylight saving on or off), a
// failed read leaves the form empty with only Cancel usable: the daylight-
// saving dialog has no record to show either.
TEST_F(SystemConfigPageTest, FailedReadLeavesOnlyCancel) {
  struct Case {
    int dst;
  } cases[] = {{1}, {0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dst);
    QByteArray record = generalRecord();
    put(record, R::kDstEnabled, 4, c.dst);
    reload(record);
    m_page.refresh();
    clearToast();
    answer(R::kType, QByteArray(), 0);
    EXPECT_TRUE(m_page.isEnabled());
    EXPECT_EQ(toast(), QStringLiteral("System Get Config ") + CGlobalLogic::errorString(0));
    for (QWidget* child : m_page.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (child->isWindow()) continue;
      const QString name = child->property(ConfigRecordBinder::kFormNameProperty).isValid()
                               ? child->property(ConfigRecordBinder::kFormNameProperty).toString()
                               : child->objectName();
      const bool expected =
          name == QLatin1String("toolButtonCancel") || name == QLatin1String("toolButtonReadAgain");
      EXPECT_EQ(child->isEnabled(), expected) << name.toStdString();
    }
  }
}

TEST_F(SystemConfigPageTest, RecordsForAnotherDeviceOrChannelDoNotTouchThePage) {
  load(generalRecord());
  QByteArray other = generalRecord();
  put(other, R::kStandbyMinutes, 4, 55);
  std::memcpy(m_page.configBuffer(), other.constData(), kSize);
  m_page.onUpdateConfig(R::kType, 8, -1, m_page.configBuffer(), 1);
  m_page.onUpdateConfig(R::kType, 7, 0, m_page.configBuffer(), 1);
  m_page.onUpdateConfig(42, 7, -1, m_page.configBuffer(), 1);
  EXPECT_EQ(w<QLineEdit>("lineEditStandbyTime")->text(), QStringLiteral("10"));
}

}  // namespace
}  // namespace configtest
