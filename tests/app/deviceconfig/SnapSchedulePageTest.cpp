// The timed snapshot page on the fake engine: the time-point rules (same
// time, 5 s, 256, within one day), the list kept sorted and numbered, the
// interval fields from 4 s a channel to a day, a mode no button has kept,
// the Breviary flag behind its capability, a save that rewrites only the
// shown entry, and channels the record has no entry for.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTimeEdit>
#include <QToolButton>

#include "ConfigFixture.h"
#include "binding/RecordBytes.h"
#include "storage/CSnapScheduleConfig.h"

namespace configtest {
namespace {

using S = CSnapScheduleConfig;
constexpr int kSize = S::kSize;

int entry(int channel, int field) { return S::kEntryBytes * channel + field; }
int point(int channel, int i, int field) { return entry(channel, S::kPoints + S::kPointBytes * i + field); }
void put(QByteArray& r, int at, int width, int64_t v) {
  RecordBytes::writeInt(r.data(), kSize, at, width, v);
}
int64_t get(const char* r, int at, int width = 4) { return RecordBytes::readInt(r, kSize, at, width, true); }

// Random bytes with channel's entry in mode, its intervals (e-mail, FTP,
// storage) and the points "hh:mm:ss" given, e-mail on for each; the
// unused points and the unread bytes of the list zero.
QByteArray schedule(int channel, int mode, std::array<int, 3> intervals, const QStringList& points) {
  QByteArray r = randomBytes(kSize, 252);
  std::memset(r.data() + entry(channel, S::kPoints), 0, size_t(S::kPointBytes * S::kMostPoints));
  put(r, entry(channel, S::kMode), 4, mode);
  put(r, entry(channel, S::kEmailInterval), 4, intervals[0]);
  put(r, entry(channel, S::kFtpInterval), 4, intervals[1]);
  put(r, entry(channel, S::kStorageInterval), 4, intervals[2]);
  put(r, entry(channel, S::kPointCount), 4, points.size());
  for (int i = 0; i < points.size(); ++i) {
    const QTime t = QTime::fromString(points[i], "hh:mm:ss");
    put(r, point(channel, i, 16), 4, t.hour());
    put(r, point(channel, i, 20), 4, t.minute());
    put(r, point(channel, i, 24), 4, t.second());
    put(r, point(channel, i, 33), 1, 1);
  }
  return r;
}

QStringList column(const QStandardItemModel* model, int c) {
  QStringList texts;
  for (int row = 0; row < model->rowCount(); ++row) texts << model->item(row, c)->text();
  return texts;
}

class SnapSchedulePageTest : public PageTest<S> {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    addDevice(7, 16, 0);
    addDevice(8, 64, 6);
    bind(7, 2);
    m_page.resize(672, 760);
  }
  void add(const char* time) {
    m_page.clock()->setTime(QTime::fromString(QLatin1String(time), "hh:mm:ss"));
    w<QToolButton>("btnAdd")->click();
  }
  size_t saves(const char* call = "SetDeviceConfig(7,2,252,") { return callCount(call); }
};

TEST(SnapScheduleRulesTest, ATimeJoinsTheListOnlyFiveSecondsFromEveryOther) {
  const QVector<QTime> listed = {QTime(8, 0, 0), QTime(23, 59, 58)};
  struct Case {
    QTime time;
    S::Addition result;
  } cases[] = {
      {QTime(8, 0, 0), S::AlreadyListed},
      {QTime(8, 0, 3), S::TooClose},
      {QTime(7, 59, 56), S::TooClose},
      {QTime(8, 0, 5), S::Added},
      // One day: midnight is no neighbour of 23:59:58.
      {QTime(0, 0, 1), S::Added},
  };
  for (const Case& c : cases)
    EXPECT_EQ(S::addition(listed, c.time), c.result) << c.time.toString().toStdString();
  QVector<QTime> full;
  for (int i = 0; i < S::kMostPoints; ++i) full.append(QTime(0, 0).addSecs(60 * i));
  EXPECT_EQ(S::addition(full, QTime(23, 0)), S::ListFull);
  full.removeLast();
  EXPECT_EQ(S::addition(full, QTime(23, 0)), S::Added);
}

TEST_F(SnapSchedulePageTest, TheListStaysSortedAndNumberedAndAddRefusesWithItsMessages) {
  load(schedule(2, S::Timed, {300, 0, 100}, {"12:00:00", "06:00:00"}));
  QStandardItemModel* model = m_page.model();
  EXPECT_EQ(column(model, 1), (QStringList{"06:00:00", "12:00:00"}));
  EXPECT_EQ(column(model, 0), (QStringList{"1", "2"}));
  EXPECT_EQ(column(model, 2), (QStringList{"*", "*"}));
  EXPECT_TRUE(w<QWidget>("UploadFrame")->isEnabled());
  EXPECT_FALSE(w<QWidget>("IntervalFrame")->isEnabled());
  w<QCheckBox>("checkBoxUpFtp")->setChecked(true);
  add("08:00:00");
  clearToast();
  add("08:00:00");
  EXPECT_EQ(toast(), QString());  // already there: nothing, no message
  add("08:00:03");
  EXPECT_EQ(toast(), QStringLiteral("The time interval cannot be less than 5s"));
  add("08:00:05");
  EXPECT_EQ(column(model, 1), (QStringList{"06:00:00", "08:00:00", "08:00:05", "12:00:00"}));
  EXPECT_EQ(column(model, 0), (QStringList{"1", "2", "3", "4"}));
  EXPECT_EQ(column(model, 3), (QStringList{"", "*", "*", ""}));
  widgettest::saveScreenshot(m_page);
  // Delete takes the marked rows, none when none is marked.
  w<QToolButton>("btnDelete")->click();
  EXPECT_EQ(model->rowCount(), 4);
  model->item(0, 0)->setCheckState(Qt::Checked);
  model->item(3, 0)->setCheckState(Qt::Checked);
  w<QToolButton>("btnDelete")->click();
  EXPECT_EQ(column(model, 1), (QStringList{"08:00:00", "08:00:05"}));
  EXPECT_EQ(column(model, 0), (QStringList{"1", "2"}));
  w<QToolButton>("btnApply")->click();
  ASSERT_EQ(saves(), 1u);
  const char* sent = m_page.configBuffer();
  EXPECT_EQ(get(sent, entry(2, S::kPointCount)), 2);
  EXPECT_EQ(get(sent, point(2, 1, 24)), 5);
  EXPECT_EQ(get(sent, point(2, 1, 32), 1), 1);  // FTP
  EXPECT_EQ(get(sent, point(2, 1, 33), 1), 0);  // e-mail was not ticked
  saved(S::kType, 1);
}

TEST_F(SnapSchedulePageTest, AFullListRefusesAddUntilARowIsDeleted) {
  QStringList points;
  for (int i = 0; i < S::kMostPoints; ++i) points << QTime(0, 0).addSecs(60 * i).toString("hh:mm:ss");
  load(schedule(2, S::Timed, {0, 0, 0}, points));
  ASSERT_EQ(m_page.model()->rowCount(), S::kMostPoints);
  clearToast();
  add("23:00:00");
  EXPECT_EQ(toast(), QStringLiteral("The number of time configurations cannot be more than 256"));
  EXPECT_EQ(m_page.model()->rowCount(), S::kMostPoints);
  m_page.model()->item(5, 0)->setCheckState(Qt::Checked);
  w<QToolButton>("btnDelete")->click();
  add("23:00:00");
  EXPECT_EQ(m_page.model()->rowCount(), S::kMostPoints);
  EXPECT_EQ(m_page.model()->item(S::kMostPoints - 1, 1)->text(), QStringLiteral("23:00:00"));
}

TEST_F(SnapSchedulePageTest, IntervalsRunFromFourSecondsAChannelToADayAndZeroIsOff) {
  load(schedule(2, S::Interval, {0, 30, 5000}, {}));
  for (const char* name : {"lineEditEmail", "lineEditFtp", "lineEditStorage"}) {
    EXPECT_EQ(w<QSpinBox>(name)->minimum(), 64) << name;  // 16 channels
    // The storage field takes a day too, where the form held it to 99.
    EXPECT_EQ(w<QSpinBox>(name)->maximum(), 86400) << name;
  }
  EXPECT_FALSE(w<QCheckBox>("checkBoxInEmail")->isChecked());
  EXPECT_FALSE(w<QWidget>("lineEditEmail")->isEnabled());
  EXPECT_EQ(w<QSpinBox>("lineEditFtp")->value(), 64);  // 30 held to the least
  EXPECT_EQ(w<QSpinBox>("lineEditStorage")->value(), 5000);
  w<QCheckBox>("checkBoxInStorage")->click();
  EXPECT_FALSE(w<QWidget>("lineEditStorage")->isEnabled());
  w<QCheckBox>("checkBoxInEmail")->click();
  w<QSpinBox>("lineEditEmail")->setValue(600);
  w<QToolButton>("btnApply")->click();
  ASSERT_EQ(saves(), 1u);
  const char* sent = m_page.configBuffer();
  EXPECT_EQ(get(sent, entry(2, S::kEmailInterval)), 600);
  EXPECT_EQ(get(sent, entry(2, S::kFtpInterval)), 64);
  EXPECT_EQ(get(sent, entry(2, S::kStorageInterval)), 0);
  saved(S::kType, 1);
}

TEST_F(SnapSchedulePageTest, ASaveRewritesTheShownEntryAndTheFlagOnly) {
  struct Case {
    bool breviary;
    int mode;
    bool click;
    int saved;
  } cases[] = {{false, 5, false, 5}, {true, 5, true, 0}, {true, S::Timed, false, S::Timed}};
  for (const Case& c : cases) {
    m_capabilities[S::kCapBreviary] = c.breviary;
    QStringList ten;
    for (int i = 0; i < 10; ++i) ten << QTime(1 + i, 0).toString("hh:mm:ss");
    const QByteArray record = schedule(2, c.mode, {100, 100, 100}, ten);
    load(record);
    // A mode no button has shows as closed and leaves both frames as they were.
    EXPECT_TRUE(
        w<QRadioButton>(c.mode == S::Timed ? "radioButtonUploading" : "radioButtonClose")->isChecked());
    EXPECT_EQ(w<QWidget>("checkBoxBreviary")->isVisibleTo(&m_page), c.breviary);
    if (c.click) w<QRadioButton>("radioButtonInterval")->click();
    if (c.breviary)
      w<QCheckBox>("checkBoxBreviary")->setChecked(!w<QCheckBox>("checkBoxBreviary")->isChecked());
    for (int row = 3; row < 10; ++row) m_page.model()->item(row, 0)->setCheckState(Qt::Checked);
    m_page.on_btnDelete_clicked();  // the list's frame may be closed by the mode
    const size_t before = saves();
    w<QToolButton>("btnApply")->click();
    ASSERT_EQ(saves(), before + 1);
    const QByteArray sent(m_page.configBuffer(), kSize);
    EXPECT_EQ(get(sent.constData(), entry(2, S::kMode)), c.saved);
    EXPECT_EQ(get(sent.constData(), entry(2, S::kPointCount)), 3);
    // Points 3.. and every unread byte of the list are zero.
    const int rest = point(2, 3, 0);
    EXPECT_EQ(sent.mid(rest, S::kPointBytes * (S::kMostPoints - 3)),
              QByteArray(S::kPointBytes * (S::kMostPoints - 3), '\0'));
    EXPECT_EQ(sent.mid(point(2, 0, 0), 16), QByteArray(16, '\0'));
    // The other entries and the tail go back as read; the flag as shown.
    EXPECT_EQ(sent.left(entry(2, 0)), record.left(entry(2, 0)));
    EXPECT_EQ(sent.mid(entry(3, 0), S::kBreviary - entry(3, 0)),
              record.mid(entry(3, 0), S::kBreviary - entry(3, 0)));
    EXPECT_EQ(sent.mid(S::kBreviary + 1), record.mid(S::kBreviary + 1));
    EXPECT_EQ(sent[S::kBreviary] == record[S::kBreviary], !c.breviary);
    saved(S::kType, 1);
  }
}

TEST_F(SnapSchedulePageTest, TheChooserListsTheRecordsChannelsAndOthersAreNeverSent) {
  // 70 channels: the record has 64 entries.
  bind(8, 3);
  load(schedule(3, S::Closed, {300, 300, 300}, {}));
  auto* chooser = w<QComboBox>("comboBoxCho");
  EXPECT_EQ(chooser->count(), S::kChannels);
  EXPECT_EQ(chooser->currentData().toInt(), 3);
  EXPECT_EQ(chooser->findText(QStringLiteral("ALL")), -1);
  // The least interval counts every channel of the device, not the entries.
  for (const char* name : {"lineEditEmail", "lineEditFtp", "lineEditStorage"})
    EXPECT_EQ(w<QSpinBox>(name)->minimum(), 4 * 70) << name;
  // Bound past the entries (from the device tree): shown, never sent.
  bind(8, 66);
  load(schedule(3, S::Closed, {300, 300, 300}, {}));
  EXPECT_FALSE(w<QWidget>("radioButtonInterval")->isEnabled());
  w<QToolButton>("btnApply")->click();
  EXPECT_EQ(callCount("SetDeviceConfig(8,66,252,"), 0u);
  // The device itself: nothing read, the first channel asked for.
  bind(8, -1);
  QSignalSpy asked(&m_page, &S::updateConfigByChannelChanged);
  m_page.hide();
  m_page.show();
  EXPECT_EQ(callCount("GetDeviceConfig(8,-1,252,"), 0u);
  ASSERT_TRUE(asked.wait(5000) || asked.size() == 1);
  EXPECT_EQ(asked[0][1].toInt(), 0);
  m_page.onSaveConfig();
  EXPECT_EQ(callCount("SetDeviceConfig(8,-1,252,"), 0u);
}

TEST_F(SnapSchedulePageTest, TheClockRunsASecondATickExceptWhileTyped) {
  load(schedule(2, S::Timed, {0, 0, 0}, {}));
  m_page.clock()->setTime(QTime(23, 59, 59));
  m_page.onUpdateDateTime();
  EXPECT_EQ(m_page.clock()->time(), QTime(0, 0, 0));
  m_page.activateWindow();
  m_page.clock()->setFocus();
  if (m_page.clock()->hasFocus()) {
    m_page.onUpdateDateTime();
    EXPECT_EQ(m_page.clock()->time(), QTime(0, 0, 0));
  }
}

}  // namespace
}  // namespace configtest
