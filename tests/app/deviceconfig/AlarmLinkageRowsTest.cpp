// The alarm linkage block's rows that only some pages show (alarm sound,
// alarm lights, the alarm light kept in the show-message byte, the sound
// played) on a small page holding one block: each row applies only under
// its gate, a closed row is hidden and never written, a sound the list
// lacks is carried, and the message switches no page shows go back as read;
// and on every page that lays the block out, the rows of switches in its
// form's order and the names its form gives the rows' widgets.
#include <QComboBox>
#include <QGridLayout>
#include <QMap>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>

#include "ConfigFixture.h"
#include "alarm/AlarmLinkage.h"
#include "alarm/CAlarmInputConfig.h"
#include "alarm/CDVRHumanDetect.h"
#include "alarm/CFaceMotionDetectConfig.h"
#include "alarm/CVDBlindDetect.h"
#include "alarm/CVDMotionDetect.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "framework/CConfigPageBase.h"
#include "intelligent/CFaceDetectConfig.h"
#include "intelligent/CLPRDetectConfig.h"

namespace configtest {
namespace {

namespace L = AlarmLinkage;
constexpr int kType = 903;
constexpr int kBlock = 8;  // bytes 0 and 1 offer the light and the sound list
constexpr int kBytes = kBlock + L::kBlockBytes;

class LinkageRowsPage : public CConfigPageBase {
 public:
  explicit LinkageRowsPage(QWidget* parent = nullptr) : CConfigPageBase(parent) {
    initConfigBuffer(kType, &m_record, kBytes);
    auto* grid = new QGridLayout(this);
    L::addSwitch(this, grid, 0, 0, "comboBoxAlarmSound", "labelAlarmSound", "Alarm Sound");
    L::addSwitch(this, grid, 0, 2, "comboBoxAlarmLights", "labelAlarmLights", "Alarm Lights");
    L::addSwitch(this, grid, 1, 0, "comboBoxLight", "labelLight", "Alarm Light");
    auto* sounds = new QComboBox(this);
    sounds->setObjectName(QStringLiteral("comboBoxSoundPlayType"));
    sounds->addItem(QStringLiteral("Bell"), 1);
    sounds->addItem(QStringLiteral("Custom"), L::kCustomVoiceSound);
    grid->addWidget(sounds, 1, 2);
    RecordTable table;
    table.type = kType;
    table.size = kBytes;
    table.groups = {
        BoundGroup::block(kBlock, {L::alarmSound("comboBoxAlarmSound"), L::alarmLights("comboBoxAlarmLights"),
                                   L::alarmLightAtShowMessage("comboBoxLight", {FieldGate::RecordByte, 0}),
                                   L::soundPlayType("comboBoxSoundPlayType", {FieldGate::RecordByte, 1})})};
    bindRecord(table);
  }
  char* m_record = nullptr;
};

int64_t get(const QByteArray& r, int at, int width = 1) {
  return RecordBytes::readInt(r.constData(), kBytes, kBlock + at, width, true);
}

class AlarmLinkageRowsTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 2, 0);
    bind(7, 0);
  }
  QComboBox* box(const char* name) { return m_page.findChild<QComboBox*>(QLatin1String(name)); }
  LinkageRowsPage m_page;
};

TEST_F(AlarmLinkageRowsTest, EachRowAppliesUnderItsGateAndOnlyAnOpenRowIsWritten) {
  struct Case {
    bool soundCap, lightsCap, lightByte, listByte;
  } cases[] = {
      {false, false, false, false},
      {true, false, true, false},
      {false, true, false, true},
      {true, true, true, true},
  };
  for (const Case& c : cases) {
    m_capabilities[L::kCapAlarmSound] = c.soundCap;
    m_capabilities[L::kCapAlarmLights] = c.lightsCap;
    QByteArray record = randomBytes(kBytes, 5);
    record[0] = c.lightByte;
    record[1] = c.listByte;
    // Every switch OFF, a stored sound of 1, the message switches odd values.
    for (int at : {L::kAlarmSound, L::kAlarmLights, L::kShowMessage}) record[kBlock + at] = 0;
    RecordBytes::writeInt(record.data(), kBytes, kBlock + L::kSoundPlayType, 4, 1);
    record[kBlock + L::kMobileMessage] = 7;
    record[kBlock + L::kMultiMediaMessage] = 9;
    m_page.hide();
    m_page.show();
    answer(kType, record);
    ASSERT_TRUE(m_page.isEnabled());
    EXPECT_EQ(box("comboBoxAlarmSound")->isHidden(), !c.soundCap);
    EXPECT_EQ(box("comboBoxAlarmLights")->isHidden(), !c.lightsCap);
    EXPECT_EQ(box("comboBoxLight")->isHidden(), !c.lightByte);
    EXPECT_EQ(box("comboBoxSoundPlayType")->isHidden(), !c.listByte);
    // Turn every row on, visible or not; only the open ones reach the record.
    for (const char* name : {"comboBoxAlarmSound", "comboBoxAlarmLights", "comboBoxLight"})
      box(name)->setCurrentIndex(1);
    box("comboBoxSoundPlayType")->setCurrentIndex(1);
    m_page.onSaveConfig();
    const QByteArray sent(m_page.configBuffer(), kBytes);
    EXPECT_EQ(get(sent, L::kAlarmSound), c.soundCap ? 1 : 0);
    EXPECT_EQ(get(sent, L::kAlarmLights), c.lightsCap ? 1 : 0);
    EXPECT_EQ(get(sent, L::kShowMessage), c.lightByte ? 1 : 0);
    EXPECT_EQ(get(sent, L::kSoundPlayType, 4), c.listByte ? L::kCustomVoiceSound : 1);
    EXPECT_EQ(get(sent, L::kMobileMessage), 7);
    EXPECT_EQ(get(sent, L::kMultiMediaMessage), 9);
    saved(kType, 1);
  }
}

TEST_F(AlarmLinkageRowsTest, ASoundTheListLacksIsCarried) {
  QByteArray record(kBytes, '\0');
  record[1] = 1;
  RecordBytes::writeInt(record.data(), kBytes, kBlock + L::kSoundPlayType, 4, 77);
  m_page.show();
  answer(kType, record);
  ASSERT_TRUE(m_page.isEnabled());
  m_page.onSaveConfig();
  EXPECT_EQ(get(QByteArray(m_page.configBuffer(), kBytes), L::kSoundPlayType, 4), 77);
  // Picked, it is stored.
  saved(kType, 1);
  box("comboBoxSoundPlayType")->setCurrentIndex(1);
  m_page.onSaveConfig();
  EXPECT_EQ(get(QByteArray(m_page.configBuffer(), kBytes), L::kSoundPlayType, 4), L::kCustomVoiceSound);
}

// Where a named widget of page sits in the page's grid: {row, column}, or
// {-1, -1} when it is not one of the grid's cells.
std::pair<int, int> cellOf(QWidget& page, const char* name) {
  auto* grid = qobject_cast<QGridLayout*>(page.layout());
  QWidget* widget = ConfigRecordBinder::findNamed(&page, name);
  const int index = grid && widget ? grid->indexOf(widget) : -1;
  if (index < 0) return {-1, -1};
  int row = 0, column = 0, rows = 0, columns = 0;
  grid->getItemPosition(index, &row, &column, &rows, &columns);
  return {row, column};
}

// The rows of switches, each by its labels left to right, on the rows one
// below the other; names the form gives and names it does not.
TEST_F(AlarmLinkageRowsTest, EachPageLaysItsSwitchesOutAndNamesItsWidgetsAsItsFormDoes) {
  const QStringList message{"labelShowMessage", "labelSendEmail", "labelWriteLog"};
  const QStringList buzzer{"labelBuzzer", "labelFTP", "labelPMS"};
  struct Case {
    const char* page;
    std::function<std::unique_ptr<QWidget>()> make;
    QVector<QStringList> lines;
    QStringList named;
    QStringList unnamed;
    // A row above another: {above, below} (none when empty).
    QStringList above;
  } cases[] = {
      {"camera masking",
       [] { return std::make_unique<CVDBlindDetect>(); },
       {message, buzzer},
       {"labelSecondAlarmOut", "labelSecondsRecord", "toolButtonPeriodSetting"},
       {"labelSecondRecord", "toolButtoPeriodSetting"},
       {}},
      {"alarm input",
       [] { return std::make_unique<CAlarmInputConfig>(); },
       {{"labelWriteLog", "labelShowMessage", "labelSendEmail"},
        {"labelBuzzer", "labelFTP", "labelMobileMsg"},
        {"labelPMS", "labelMultiMedia"}},
       {"labelSecondAlarmOut", "labelSecondRecord", "toolButtoPeriodSetting"},
       {},
       {}},
      {"human detection",
       [] { return std::make_unique<CDVRHumanDetect>(); },
       {message, buzzer + QStringList{"labelAlarmSound"}},
       {"labelSecondsAlarmOut", "labelSecondsRecord", "toolButtonPeriodSetting"},
       {"labelSecondAlarmOut", "labelSecondRecord"},
       {}},
      {"motion detection",
       [] { return std::make_unique<CVDMotionDetect>(); },
       {message, buzzer + QStringList{"labelAlarmSound"}},
       {"labelSecondsAlarmOut", "labelSecondsRecord", "toolButtonPeriodSetting"},
       {"labelSecondAlarmOut", "labelSecondRecord", "toolButtoPeriodSetting"},
       {"label_2", "label_4"}},
      {"face motion",
       [] { return std::make_unique<CFaceMotionDetectConfig>(); },
       {buzzer, message},
       {"toolButtonPeriodSetting"},
       {},
       {}},
      {"face detection",
       [] { return std::make_unique<CFaceDetectConfig>(); },
       {buzzer, message},
       {"labelSecondsAlarmOut", "labelSecondsRecord", "toolButtonPeriodSetting"},
       {},
       {"label_2", "label_4"}},
      {"plate detection",
       [] { return std::make_unique<CLPRDetectConfig>(); },
       {message, buzzer},
       {"labelSecondsAlarmOut", "labelSecondsRecord", "toolButtonPeriodSetting"},
       {},
       {"label_2", "label_4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    std::unique_ptr<QWidget> page = c.make();
    int previousRow = -1;
    for (const QStringList& line : c.lines) {
      const int row = cellOf(*page, line.first().toLatin1().constData()).first;
      EXPECT_GT(row, previousRow) << line.first().toStdString();
      int previousColumn = -1;
      for (const QString& name : line) {
        const auto [at, column] = cellOf(*page, name.toLatin1().constData());
        EXPECT_EQ(at, row) << name.toStdString();
        EXPECT_GT(column, previousColumn) << name.toStdString();
        previousColumn = column;
      }
      previousRow = row;
    }
    for (const QString& name : c.named)
      EXPECT_TRUE(ConfigRecordBinder::findNamed(page.get(), name.toLatin1().constData()))
          << name.toStdString();
    for (const QString& name : c.unnamed)
      EXPECT_FALSE(ConfigRecordBinder::findNamed(page.get(), name.toLatin1().constData()))
          << name.toStdString();
    if (!c.above.isEmpty()) {
      EXPECT_LT(cellOf(*page, c.above[0].toLatin1().constData()).first,
                cellOf(*page, c.above[1].toLatin1().constData()).first);
    }
  }
}

// The face motion page shows its buzzer whatever the device says.
TEST_F(AlarmLinkageRowsTest, TheFaceMotionBuzzerShowsOnADeviceWithoutABuzzer) {
  m_capabilities[L::kCapNoBuzzer] = 1;
  CFaceMotionDetectConfig page;
  page.show();
  answer(CFaceMotionDetectConfig::kType, QByteArray(CFaceMotionDetectConfig::kSize, '\0'));
  ASSERT_TRUE(page.holdsRecord());
  EXPECT_TRUE(ConfigRecordBinder::findNamed(&page, "comboBoxBuzzer")->isVisible());
  EXPECT_TRUE(ConfigRecordBinder::findNamed(&page, "labelBuzzer")->isVisible());
}

// A switch the device does not offer (no buzzer) leaves no empty cell in
// its line: the switches shown sit side by side from the line's first cell.
TEST_F(AlarmLinkageRowsTest, ASwitchTheDeviceDoesNotOfferLeavesNoGapInItsLine) {
  const char* const switches[] = {"labelWriteLog", "labelShowMessage", "labelSendEmail",
                                  "labelBuzzer",   "labelFTP",         "labelPMS"};
  for (bool buzzer : {true, false}) {
    SCOPED_TRACE(buzzer);
    m_capabilities[L::kCapNoBuzzer] = buzzer ? 0 : 1;
    CVDBlindDetect page;
    page.show();
    // The record offers every switch it names (its first bytes).
    QByteArray record(CVDBlindDetect::kSize, '\0');
    for (int at = 0; at < 8; ++at) record[at] = 1;
    answer(CVDBlindDetect::kType, record);
    ASSERT_TRUE(page.holdsRecord());
    QMap<int, QList<int>> shownColumns;  // by row
    for (const char* name : switches) {
      QWidget* label = ConfigRecordBinder::findNamed(&page, name);
      if (!label || label->isHidden()) continue;
      const auto [row, column] = cellOf(page, name);
      ASSERT_GE(row, 0) << name;
      shownColumns[row].append(column);
    }
    EXPECT_FALSE(shownColumns.isEmpty());
    for (auto it = shownColumns.begin(); it != shownColumns.end(); ++it) {
      QList<int> columns = it.value();
      std::sort(columns.begin(), columns.end());
      for (int i = 0; i < columns.size(); ++i) EXPECT_EQ(columns[i], 2 * i) << "row " << it.key();
    }
    EXPECT_EQ(ConfigRecordBinder::findNamed(&page, "labelBuzzer")->isHidden(), !buzzer);
  }
  m_capabilities[L::kCapNoBuzzer] = 0;
}

}  // namespace
}  // namespace configtest
