// The alarm linkage editor (the "Alarm Linkage" tab of page 15): loading a
// channel's record into the nine forms, the rows each alarm type shows, the
// Enable switch, PTZ and Default, the messages of unusable clicks, and Apply
// writing only the applied form's entry.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include "AlarmFixture.h"
#include "CALarmSetWidget.h"
#include "CAlarmConfigWidget.h"
#include "CAlarmLinkWidget.h"
#include "CDeviceTreeWidget.h"
#include "widgets/frames/CTabWidget.h"

namespace alarmtest {
namespace {

class AlarmLinkageTest : public AlarmTest {
 protected:
  void SetUp() override {
    AlarmTest::SetUp();
    addDevice(7, 4);
    addDevice(9, 2, 1);  // a vendor without linkage records
    m_page = std::make_unique<CAlarmConfigWidget>();
    m_page->resize(1000, 720);
    m_page->show();
    m_page->tabWidget()->setCurrentIndex(1);
    m_editor = m_page->linkage();
  }
  void TearDown() override {
    m_page.reset();
    AlarmTest::TearDown();
  }

  void click(int device, int channel) {
    emit m_editor->findChild<CDeviceTreeWidget*>()->channelClicked(device, channel);
  }
  CAlarmLinkWidget* form(int type) const { return m_editor->form(type); }
  template <typename T>
  static T* in(CAlarmLinkWidget* form, const char* name) {
    return form->findChild<T*>(QLatin1String(name));
  }
  static QToolButton* button(CAlarmLinkWidget* form, const char* designerName) {
    for (QToolButton* b : form->findChildren<QToolButton*>())
      if (b->property("designerName").toString() == QLatin1String(designerName)) return b;
    return nullptr;
  }
  void showTab(int type) { m_editor->tabWidget()->setCurrentWidget(form(type)); }
  bool frameEnabled() const {
    return m_editor->findChild<QWidget*>(QStringLiteral("MainFrame"))->isEnabled();
  }

  std::unique_ptr<CAlarmConfigWidget> m_page;
  CALarmSetWidget* m_editor = nullptr;
};

TEST_F(AlarmLinkageTest, NineTabsInAlarmCodeOrder) {
  const QStringList texts = {"Video Loss", "Exteranl",   "Motion Detect", "Video Analyse", "Video Blind",
                             "Disk Full",  "Disk Error", "Human Detect",  "Face Detect"};
  const int codes[] = {0, 1, 2, 3, 4, 5, 6, 8, 9};
  CTabWidget* tabs = m_editor->tabWidget();
  ASSERT_EQ(tabs->count(), texts.size());
  for (int i = 0; i < tabs->count(); ++i) {
    EXPECT_EQ(tabs->tabText(i), texts[i]);
    EXPECT_EQ(qobject_cast<CAlarmLinkWidget*>(tabs->widget(i))->alarmType(), codes[i]);
  }
  EXPECT_EQ(form(7), nullptr);
  EXPECT_EQ(form(10), nullptr);
  EXPECT_FALSE(frameEnabled());
}

TEST_F(AlarmLinkageTest, EachFormShowsTheRowsOfItsAlarmType) {
  const QStringList all = {"labelEnable",    "labelAlamSound",    "labelSoundPath", "labelWindowAlarmTip",
                           "labelShow",      "labelCatchPic",     "labelRecord",    "labelPTZLink",
                           "labelAlarmTime", "labelIgnoredSecond"};
  struct Case {
    int type;
    QStringList hidden;
  };
  const QStringList deviceRows = {"labelWindowAlarmTip", "labelShow", "labelRecord", "labelPTZLink",
                                  "labelIgnoredSecond"};
  const Case cases[] = {
      {0, deviceRows + QStringList{"labelCatchPic"}},
      {1, {}},
      {2, {}},
      {3, {}},
      {4, deviceRows},
      {5, deviceRows},
      {6, deviceRows},
      {8, {}},
      {9, {}},
  };
  for (const Case& c : cases) {
    showTab(c.type);
    for (const QString& name : all)
      EXPECT_EQ(form(c.type)->findChild<QLabel*>(name)->isVisible(), !c.hidden.contains(name))
          << c.type << " " << name.toStdString();
    EXPECT_FALSE(in<QLabel>(form(c.type), "labelMaxWindow")->isVisible()) << c.type;
    EXPECT_FALSE(in<QCheckBox>(form(c.type), "checkBoxMaxWindow")->isVisible()) << c.type;
  }
  EXPECT_FALSE(in<QLineEdit>(form(0), "lineEditShowTime")->isVisible());
}

TEST_F(AlarmLinkageTest, AChannelClickFillsEveryFormFromOneRecord) {
  for (int type : {0, 1, 2, 3, 4, 5, 6, 8, 9}) {
    AlarmTypeSetting entry = Kelm_DefaultAlarmTypeSetting(type);
    entry.Enable = 1;
    entry.ShowTime = 100 + type;
    entry.IgnoredSecond = type;
    storeLinkage(7, 2, type, entry);
  }
  click(7, 2);
  EXPECT_TRUE(frameEnabled());
  for (int type : {0, 1, 2, 3, 4, 5, 6, 8, 9}) {
    EXPECT_EQ(in<QLineEdit>(form(type), "lineEditShowTime")->text(), QString::number(100 + type));
    EXPECT_EQ(in<QLineEdit>(form(type), "lineEditIgnoredSecond")->text(), QString::number(type));
    EXPECT_TRUE(in<QCheckBox>(form(type), "checkBoxEnable")->isChecked());
  }
  showTab(2);
  widgettest::saveScreenshot(*m_page, QStringLiteral(".motion"));
  showTab(0);
  widgettest::saveScreenshot(*m_page, QStringLiteral(".videoloss"));
}

TEST_F(AlarmLinkageTest, UnusableClicksExplainAndLockTheForms) {
  struct Case {
    int device;
    int channel;
    int getResult;
    const char* message;
  };
  const Case cases[] = {
      {0, -1, 1, "Please select an available channel!"},
      {7, -1, 1, "Please select an available channel!"},
      {9, 0, 1, "Device does not support!"},
      {42, 0, 1, "Device does not support!"},
      {7, 0, 0, "Get channel alarm configuration failed!"},
  };
  for (const Case& c : cases) {
    fakeEngineSetGetResult(1);
    click(7, 1);
    ASSERT_TRUE(frameEnabled());
    fakeEngineSetGetResult(c.getResult);
    clearToast();
    click(c.device, c.channel);
    EXPECT_EQ(toast(), QLatin1String(c.message)) << c.device << "," << c.channel;
    EXPECT_FALSE(frameEnabled()) << c.device << "," << c.channel;
  }
}

TEST_F(AlarmLinkageTest, ApplyWritesOnlyTheAppliedFormsEntry) {
  click(7, 0);
  showTab(0);
  in<QCheckBox>(form(0), "checkBoxAlamSound")->setChecked(false);  // not applied
  showTab(2);
  CAlarmLinkWidget* motion = form(2);
  in<QCheckBox>(motion, "checkBoxShow")->setChecked(true);
  in<QLineEdit>(motion, "lineEditShowTime")->setText(QStringLiteral("abc"));
  in<QComboBox>(motion, "comboBoxPTZ")->setCurrentIndex(1);
  in<QLineEdit>(motion, "lineEditPTZ")->setText(QStringLiteral("3"));
  in<QTimeEdit>(motion, "timeEditAlarmTimeBegin")->setTime(QTime(8, 30, 15));
  in<QTimeEdit>(motion, "timeEditAlarmTimeEnd")->setTime(QTime(17, 0, 0));
  QTest::mouseClick(button(motion, "toolButtonApply"), Qt::LeftButton);
  EXPECT_EQ(toast(), QStringLiteral("Save Success!"));

  const ChannelAlarmSettings stored = storedLinkage(7, 0);
  const AlarmTypeSetting& written = stored.Settings[2];
  EXPECT_EQ(written.ShowVideo, 1);
  EXPECT_EQ(written.ShowTime, 0);
  EXPECT_EQ(written.PTZType, 1);
  EXPECT_EQ(written.PTZParam, 3);
  EXPECT_EQ(written._nBeginTime, 30615);
  EXPECT_EQ(written._nEndTime, 61200);
  EXPECT_EQ(written.Type, 2);
  EXPECT_EQ(stored.Settings[0].Sound, 1);
  EXPECT_EQ(stored.Settings[7].Type, 7);
}

TEST_F(AlarmLinkageTest, PtzChoiceAndDefault) {
  click(7, 0);
  showTab(1);
  CAlarmLinkWidget* input = form(1);
  QComboBox* ptz = in<QComboBox>(input, "comboBoxPTZ");
  QLineEdit* number = in<QLineEdit>(input, "lineEditPTZ");
  in<QCheckBox>(input, "checkBoxEnable")->setChecked(true);
  EXPECT_FALSE(number->isVisible());
  ptz->setCurrentIndex(1);
  EXPECT_TRUE(number->isVisible());
  ptz->setCurrentIndex(0);
  EXPECT_FALSE(number->isVisible());
  EXPECT_EQ(number->text(), QStringLiteral("1"));
  // Presets and cruises are numbered 1 to 255: a number beyond is never written.
  ptz->setCurrentIndex(2);
  for (const char* typed : {"300", "0", ""}) {
    number->clear();
    QTest::keyClicks(number, QLatin1String(typed));
    QTest::mouseClick(button(input, "toolButtonApply"), Qt::LeftButton);
    EXPECT_EQ(toast(), QStringLiteral("PTZ number must be 1 to 255!")) << typed;
    EXPECT_EQ(storedLinkage(7, 0).DevID, 0) << typed;
  }
  QTest::keyClicks(number, QStringLiteral("12a"));
  EXPECT_EQ(number->text(), QStringLiteral("12"));

  in<QCheckBox>(input, "checkBoxShow")->setChecked(true);
  QTest::mouseClick(button(input, "toolButtonDefault"), Qt::LeftButton);
  EXPECT_EQ(ptz->currentIndex(), 0);
  EXPECT_FALSE(number->isVisible());
  EXPECT_EQ(number->text(), QStringLiteral("0"));
  EXPECT_FALSE(in<QCheckBox>(input, "checkBoxShow")->isChecked());
  EXPECT_EQ(in<QLineEdit>(input, "lineEditShowTime")->text(), QStringLiteral("20"));
  EXPECT_EQ(in<QTimeEdit>(input, "timeEditAlarmTimeEnd")->time(), QTime(23, 59, 59));
  EXPECT_TRUE(in<QCheckBox>(input, "checkBoxEnable")->isChecked());
  // Default touches the form only, not the store.
  EXPECT_EQ(storedLinkage(7, 0).DevID, 0);
}

TEST_F(AlarmLinkageTest, EnableGreysEverythingButItselfApplyAndDefault) {
  click(7, 0);
  showTab(2);
  CAlarmLinkWidget* motion = form(2);
  QCheckBox* enable = in<QCheckBox>(motion, "checkBoxEnable");
  enable->setChecked(true);
  enable->setChecked(false);
  EXPECT_FALSE(in<QCheckBox>(motion, "checkBoxShow")->isEnabled());
  EXPECT_FALSE(in<QComboBox>(motion, "comboBoxPTZ")->isEnabled());
  EXPECT_FALSE(button(motion, "toolButtonBrowse")->isEnabled());
  EXPECT_TRUE(enable->isEnabled());
  EXPECT_TRUE(button(motion, "toolButtonApply")->isEnabled());
  EXPECT_TRUE(button(motion, "toolButtonDefault")->isEnabled());
  enable->setChecked(true);
  EXPECT_TRUE(in<QCheckBox>(motion, "checkBoxShow")->isEnabled());
}

TEST_F(AlarmLinkageTest, ALongSoundPathIsRefusedAndAFailedWriteSaysSo) {
  click(7, 0);
  showTab(1);
  CAlarmLinkWidget* input = form(1);
  in<QCheckBox>(input, "checkBoxEnable")->setChecked(true);
  in<QLineEdit>(input, "lineEditSoundPath")->setText(QStringLiteral("/s/") + QString(253, QLatin1Char('a')));
  QTest::mouseClick(button(input, "toolButtonApply"), Qt::LeftButton);
  EXPECT_EQ(toast(), QStringLiteral("Sound path is too long!"));
  EXPECT_EQ(storedLinkage(7, 0).DevID, 0);

  in<QLineEdit>(input, "lineEditSoundPath")->setText(QStringLiteral("/s/") + QString(252, QLatin1Char('a')));
  QTest::mouseClick(button(input, "toolButtonApply"), Qt::LeftButton);
  EXPECT_EQ(toast(), QStringLiteral("Save Success!"));
  EXPECT_EQ(QByteArray(storedLinkage(7, 0).Settings[1].SoundFile).size(), 255);

  fakeEngineSetSetResult(0);
  QTest::mouseClick(button(input, "toolButtonApply"), Qt::LeftButton);
  EXPECT_EQ(toast(), QStringLiteral("Save Failed!"));
}

}  // namespace
}  // namespace alarmtest
