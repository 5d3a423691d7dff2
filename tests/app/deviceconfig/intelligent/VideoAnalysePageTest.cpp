// The video analysis page on the fake engine: the algorithm list the
// channel's bytes offer, each item saving its own algorithm id, dome
// tracking taking the linkage rows away, the delay checks with the
// analysis texts, the enable box, and the perimeter and object rules
// copied back from their dialogs over a picture asked for first.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "ConfigFixture.h"
#include "alarm/AlarmLinkage.h"
#include "alarm/CChannelAlarmPage.h"
#include "binding/RecordBytes.h"
#include "editors/CRegulationGoods.h"
#include "editors/CRegulationPainting.h"
#include "editors/RuleRecords.h"
#include "intelligent/CVideoAnalyseConfig.h"
#include "widgets/editors/CCheckGroupWidget.h"

namespace configtest {
namespace {

namespace L = AlarmLinkage;
using Page = CVideoAnalyseConfig;
constexpr int kBlock = Page::kBlock;
constexpr int kSize = Page::kSize;
constexpr int kDevice = 7;

void put(QByteArray& r, int at, int width, int64_t value) {
  RecordBytes::writeInt(r.data(), int(r.size()), at, width, value);
}
int64_t get(const QByteArray& r, int at, int width = 4) {
  return RecordBytes::readInt(r.constData(), int(r.size()), at, width, true);
}

// What a channel offers: one bit each for the perimeter, object and
// diagnosis algorithms.
enum Offers { kPea = 1, kOsc = 2, kAvd = 4, kAll = 7 };

// Every row offered, 2 + 2 channels, `outputs` alarm outputs; the bound
// channel offers `offers`; unbound bytes hold 0x5a.
QByteArray analysisRecord(int channel, int offers, int algorithm, int outputs = 2) {
  QByteArray r(kSize, '\x5a');
  for (int at = 0; at < Page::kEnable; ++at) r[at] = 0;
  for (int i : {0, 1, 3, 4}) put(r, i, 1, 1);
  put(r, 8, 4, 2);
  put(r, 12, 4, 2);
  put(r, 16, 4, outputs);
  put(r, Page::kPeaOffered + channel, 1, (offers & kPea) != 0);
  put(r, Page::kOscOffered + channel, 1, (offers & kOsc) != 0);
  put(r, Page::kAvdOffered + channel, 1, (offers & kAvd) != 0);
  put(r, Page::kOscKinds, 4, 4);
  put(r, Page::kEnable, 1, 1);
  put(r, Page::kAlgorithm, 4, algorithm);
  put(r, kBlock + L::kRecordDelay, 4, 30);
  put(r, kBlock + L::kInterval, 4, 5);
  put(r, kBlock + L::kAlarmOutDelay, 4, 60);
  for (int at : {L::kShowMessage, L::kSendEmail, L::kPhoneReport, L::kBuzzer, L::kFtpUpload, L::kWriteLog})
    put(r, kBlock + at, 1, 0);
  for (int rule : {Page::kPeaRule, Page::kOscRule}) {
    put(r, rule + Page::kRuleShowTraces, 4, 1);
    put(r, rule + Page::kRuleDisplay, 4, 0);
  }
  return r;
}

class VideoAnalysePageTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(kDevice, 2, 2);
    bind(kDevice, 1);
    m_capabilities[Page::kCapDome] = 1;
    m_page.resize(1000, 720);
  }
  template <typename T>
  T* w(const char* name) {
    if (T* found = m_page.findChild<T*>(QLatin1String(name))) return found;
    for (T* candidate : m_page.findChildren<T*>()) {
      if (candidate->property(CChannelAlarmPage::kFormName).toString() == QLatin1String(name))
        return candidate;
    }
    return nullptr;
  }
  void load(const QByteArray& record) {
    m_page.hide();
    m_page.show();
    answer(Page::kType, record);
  }
  QStringList algorithms() {
    QStringList texts;
    auto* box = w<QComboBox>("comboBoxArithmetic");
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
  }
  QByteArray buffer() const { return QByteArray(const_cast<Page&>(m_page).configBuffer(), kSize); }
  size_t saves() const { return callCount("SetDeviceConfig(7,1,76,"); }
  // Applies and answers the save; false when nothing was sent.
  bool apply() {
    const size_t before = saves();
    w<QToolButton>("toolButtonApply")->click();
    if (saves() != before + 1) return false;
    saved(Page::kType, 1);
    return true;
  }
  Page m_page;
};

TEST_F(VideoAnalysePageTest, TheChannelsBytesOfferTheAlgorithmsAndEachItemSavesItsOwnId) {
  struct Case {
    int offers;
    bool dome;
    int stored;
    QStringList items;
    const char* shown;
  } cases[] = {
      {kAll,
       true,
       2,
       {"Surrounding the alert", "Items care", "Video diagnostic", "Dome Camera"},
       "Video diagnostic"},
      // Without the perimeter rule the positions no longer match the ids:
      // the object rule is the first item and still id 1.
      {kOsc | kAvd, true, 1, {"Items care", "Video diagnostic", "Dome Camera"}, "Items care"},
      {kOsc | kAvd, true, 4, {"Items care", "Video diagnostic", "Dome Camera"}, "Dome Camera"},
      // An id no item has selects none and is kept until one is picked.
      {kOsc | kAvd, true, 0, {"Items care", "Video diagnostic", "Dome Camera"}, ""},
      {kPea, false, 0, {"Surrounding the alert"}, "Surrounding the alert"},
      {0, false, 0, {}, ""},
  };
  for (const Case& c : cases) {
    m_capabilities[Page::kCapDome] = c.dome;
    load(analysisRecord(1, c.offers, c.stored));
    EXPECT_EQ(algorithms(), c.items) << c.offers;
    EXPECT_EQ(w<QComboBox>("comboBoxArithmetic")->currentText(), QString::fromLatin1(c.shown)) << c.offers;
    // Saved untouched, the stored id stays.
    w<QLineEdit>("lineEditInterval")->setText(QStringLiteral("17"));
    ASSERT_TRUE(apply());
    EXPECT_EQ(get(buffer(), Page::kAlgorithm), c.stored);
    EXPECT_EQ(get(buffer(), kBlock + L::kInterval), 17);
  }
  // Choosing an item saves its id, whatever its position.
  m_capabilities[Page::kCapDome] = 1;
  const std::pair<const char*, int> chosen[] = {
      {"Items care", 1}, {"Video diagnostic", 2}, {"Dome Camera", 4}};
  for (const auto& [text, id] : chosen) {
    load(analysisRecord(1, kOsc | kAvd, 2));
    auto* box = w<QComboBox>("comboBoxArithmetic");
    box->setCurrentIndex(box->findText(QString::fromLatin1(text)));
    clearToast();
    ASSERT_TRUE(apply()) << text << " " << toast().toStdString();
    EXPECT_EQ(get(buffer(), Page::kAlgorithm), id) << text;
  }
}

TEST_F(VideoAnalysePageTest, AChannelPastThePerChannelArraysOffersNothing) {
  // Channel 130 lies past the 128-byte arrays: its "bytes" would be the
  // gap after the perimeter array, the object kinds word and the record
  // after the diagnosis array, all set here.
  addDevice(kDevice, 140, 0);
  bind(kDevice, 130);
  m_capabilities[Page::kCapDome] = 0;
  QByteArray record = analysisRecord(0, 0, 0);
  for (int at = 148; at < 152; ++at) record[at] = 1;
  for (int at = 412; at < 420; ++at) record[at] = 1;
  put(record, Page::kOscKinds, 4, 0x01010101);
  emit m_logic->deviceConfigUpdated(kDevice, 130, Page::kType, record, kSize, 1);
  m_page.hide();
  m_page.show();
  emit m_logic->deviceConfigUpdated(kDevice, 130, Page::kType, record, kSize, 1);
  EXPECT_TRUE(m_page.isEnabled());
  EXPECT_EQ(algorithms(), QStringList());
}

TEST_F(VideoAnalysePageTest, DomeTrackingTakesTheLinkageRowsAndDiagnosisTheRuleBoxes) {
  load(analysisRecord(1, kAll, 0));
  auto* box = w<QComboBox>("comboBoxArithmetic");
  const char* linkage[] = {"alarmOutFrame",       "recordFrame",
                           "snapFrame",           "tourFrame",
                           "lineEditInterval",    "lineEditAlarmOutDelay",
                           "lineEditRecordDelay", "comboBoxShowMessage",
                           "comboBoxBuzzer",      "comboBoxPTZActivitionChannel",
                           "labelAlarmOut",       "toolButtonPeriodSetting",
                           "labelSecondsAlarmOut"};
  const char* untouched[] = {"comboBoxArithmetic", "toolButtonRegulationSetting", "checkBoxEnable",
                             "toolButtonApply", "labelSecondsRecord"};
  for (const char* name : linkage) EXPECT_TRUE(w<QWidget>(name)->isEnabled()) << name;
  EXPECT_TRUE(w<QCheckBox>("checkBoxEnableShowTraces")->isVisibleTo(&m_page));
  // The switches as the form has them: Show Message, Send Email, Write Log
  // above Buzzer, FTP, Phone Report.
  auto* grid = qobject_cast<QGridLayout*>(m_page.QWidget::layout());
  ASSERT_TRUE(grid);
  auto rowOf = [&](const char* name) {
    int row = -1, column = 0, rows = 0, columns = 0;
    const int index = grid->indexOf(w<QWidget>(name));
    if (index >= 0) grid->getItemPosition(index, &row, &column, &rows, &columns);
    return row;
  };
  const int first = rowOf("labelShowMessage");
  EXPECT_GE(first, 0);
  for (const char* name : {"labelSendEmail", "labelWriteLog"}) EXPECT_EQ(rowOf(name), first) << name;
  for (const char* name : {"labelBuzzer", "labelFTP", "labelPMS"}) EXPECT_EQ(rowOf(name), first + 1) << name;

  box->setCurrentIndex(box->findText(QStringLiteral("Dome Camera")));
  for (const char* name : linkage) EXPECT_FALSE(w<QWidget>(name)->isEnabled()) << name;
  for (const char* name : untouched) EXPECT_TRUE(w<QWidget>(name)->isEnabled()) << name;
  EXPECT_FALSE(w<QCheckBox>("checkBoxEnableShowTraces")->isVisibleTo(&m_page));
  // The enable box turned off and on again keeps dome tracking's rule.
  w<QCheckBox>("checkBoxEnable")->setChecked(false);
  w<QCheckBox>("checkBoxEnable")->setChecked(true);
  for (const char* name : linkage) EXPECT_FALSE(w<QWidget>(name)->isEnabled()) << name;
  ASSERT_TRUE(apply());
  EXPECT_EQ(get(buffer(), Page::kAlgorithm), Page::kBct);

  // Loaded as dome tracking, the rows come disabled; diagnosis hides both boxes.
  load(buffer());
  EXPECT_EQ(box->currentText(), QStringLiteral("Dome Camera"));
  for (const char* name : linkage) EXPECT_FALSE(w<QWidget>(name)->isEnabled()) << name;
  box->setCurrentIndex(box->findText(QStringLiteral("Video diagnostic")));
  for (const char* name : linkage) EXPECT_TRUE(w<QWidget>(name)->isEnabled()) << name;
  EXPECT_FALSE(w<QCheckBox>("checkBoxEnableShowTraces")->isVisibleTo(&m_page));
  EXPECT_FALSE(w<QCheckBox>("checkBoxEnableRegulation")->isVisibleTo(&m_page));
}

TEST_F(VideoAnalysePageTest, TheEnableBoxGovernsEveryRowButItselfAndTheButtons) {
  QByteArray record = analysisRecord(1, kAll, 0);
  put(record, Page::kEnable, 1, 0);
  load(record);
  for (QWidget* child : m_page.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child->isWindow()) continue;
    const QString name = child->property(CChannelAlarmPage::kFormName).isValid()
                             ? child->property(CChannelAlarmPage::kFormName).toString()
                             : child->objectName();
    const bool spared = name == QLatin1String("checkBoxEnable") ||
                        name.startsWith(QLatin1String("toolButtonApply")) ||
                        name == QLatin1String("toolButtonOK") || name == QLatin1String("toolButtonCancel");
    EXPECT_EQ(child->isEnabled(), spared) << name.toStdString();
  }
  w<QCheckBox>("checkBoxEnable")->setChecked(true);
  EXPECT_TRUE(w<QWidget>("toolButtonRegulationSetting")->isEnabled());
  EXPECT_TRUE(w<QWidget>("recordFrame")->isEnabled());
  ASSERT_TRUE(apply());
  EXPECT_EQ(get(buffer(), Page::kEnable, 1), 1);
}

TEST_F(VideoAnalysePageTest, DelayChecksNameTheAnalysisDelayAndHiddenRowsAreCarried) {
  struct Case {
    int outputs;
    int at;  // the delay's offset in the block
    int stored;
    const char* typed;    // null: left as loaded
    const char* message;  // null: the record is sent
  } cases[] = {
      {2, L::kAlarmOutDelay, 60, "9", "The time of intelligentAnalyse delay must be more than the 10!"},
      {2, L::kAlarmOutDelay, 60, "10", nullptr},
      {2, L::kAlarmOutDelay, 60, "3000", nullptr},
      {2, L::kAlarmOutDelay, 3001, nullptr,
       "The time of intelligentAnalyse delay must be less than the 3000!"},
      {2, L::kRecordDelay, 30, "300", nullptr},
      {2, L::kRecordDelay, 301, nullptr, "The time of record delay must be less than the 300!"},
      {2, L::kRecordDelay, 30, "", "The time of record delay must be more than the 10!"},
      // No alarm outputs: the row is hidden, so its delay is neither checked nor written.
      {0, L::kAlarmOutDelay, 5, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    QByteArray record = analysisRecord(1, kAll, 0, c.outputs);
    put(record, kBlock + c.at, 4, c.stored);
    load(record);
    clearToast();
    const char* edit = c.at == L::kAlarmOutDelay ? "lineEditAlarmOutDelay" : "lineEditRecordDelay";
    EXPECT_EQ(w<QLineEdit>(edit)->isHidden(), c.outputs == 0);
    EXPECT_EQ(w<QWidget>("alarmOutFrame")->isHidden(), c.outputs == 0);
    if (c.typed) w<QLineEdit>(edit)->setText(QString::fromLatin1(c.typed));
    w<QCheckBox>("checkBoxEnableRegulation")->setChecked(true);  // an edit the page owns
    const bool sent = apply();
    EXPECT_EQ(sent, c.message == nullptr) << c.stored;
    if (c.message) { EXPECT_EQ(toast(), QString::fromLatin1(c.message)) << c.stored; }
    if (sent) {
      EXPECT_EQ(get(buffer(), kBlock + c.at), c.typed ? QByteArray(c.typed).toInt() : c.stored);
      EXPECT_EQ(get(buffer(), kBlock + L::kPtzEnable, 1), 1);
    }
  }
  // The alarm-out field takes four digits (the record delay's three); a
  // typed 3001 is refused by the save.
  load(analysisRecord(1, kAll, 0));
  const std::pair<const char*, const char*> typed[] = {{"lineEditAlarmOutDelay", "3000"},
                                                       {"lineEditRecordDelay", "300"}};
  for (const auto& [name, most] : typed) {
    auto* delay = w<QLineEdit>(name);
    delay->clear();
    QTest::keyClicks(delay, QStringLiteral("30000"));
    EXPECT_EQ(delay->text(), QString::fromLatin1(most)) << name;
  }
  auto* delay = w<QLineEdit>("lineEditAlarmOutDelay");
  delay->clear();
  QTest::keyClicks(delay, QStringLiteral("3001"));
  clearToast();
  EXPECT_FALSE(apply());
  EXPECT_EQ(toast(), QStringLiteral("The time of intelligentAnalyse delay must be less than the 3000!"));
}

TEST_F(VideoAnalysePageTest, TheRuleBoxesGoToTheSavedAlgorithmsRuleAndUntouchedWordsStay) {
  QByteArray record = analysisRecord(1, kAll, 0);
  put(record, Page::kPeaRule + Page::kRuleShowTraces, 4, 7);  // no 0/1: kept while the box says on
  load(record);
  EXPECT_TRUE(w<QCheckBox>("checkBoxEnableShowTraces")->isChecked());
  EXPECT_FALSE(w<QCheckBox>("checkBoxEnableRegulation")->isChecked());
  w<QCheckBox>("checkBoxEnableRegulation")->setChecked(true);
  ASSERT_TRUE(apply());
  EXPECT_EQ(get(buffer(), Page::kPeaRule + Page::kRuleShowTraces), 7);
  EXPECT_EQ(get(buffer(), Page::kPeaRule + Page::kRuleDisplay), 1);
  // The object rule's words are its own until it is the algorithm saved.
  EXPECT_EQ(get(buffer(), Page::kOscRule + Page::kRuleDisplay), 0);
  auto* box = w<QComboBox>("comboBoxArithmetic");
  box->setCurrentIndex(box->findText(QStringLiteral("Items care")));
  w<QCheckBox>("checkBoxEnableShowTraces")->setChecked(false);
  ASSERT_TRUE(apply());
  EXPECT_EQ(get(buffer(), Page::kOscRule + Page::kRuleShowTraces), 0);
  EXPECT_EQ(get(buffer(), Page::kOscRule + Page::kRuleDisplay), 1);
  EXPECT_EQ(get(buffer(), Page::kPeaRule + Page::kRuleShowTraces), 7);
}

TEST_F(VideoAnalysePageTest, RuleDialogsAskForTheirPictureFirstAndGiveBackTheirOwnParts) {
  namespace P = PeaRuleLayout;
  namespace O = OscRuleLayout;
  const QByteArray loaded = analysisRecord(1, kAll, 0);
  load(loaded);
  QSignalSpy pictures(&m_page, &Page::catchRulePicture);

  // The perimeter rule: the dialog's copy changes its mode words, its line
  // and its area; only the words and the part of the mode chosen come back.
  bool askedFirst = false;
  QTimer::singleShot(0, &m_page, [&] {
    askedFirst = pictures.size() == 1 && m_page.peaDialog()->isVisible();
    QByteArray rule = m_page.peaDialog()->rule();
    put(rule, P::kAreaFlag, 4, 0);
    put(rule, P::kCordonFlag, 4, 1);
    rule.replace(P::kLine, P::kLineBytes, QByteArray(P::kLineBytes, '\x11'));
    rule.replace(P::kArea, P::kAreaBytes, QByteArray(P::kAreaBytes, '\x22'));
    put(rule, 0, 4, 0);  // the page's own show-traces word
    m_page.peaDialog()->initRule(rule);
    m_page.peaDialog()->onButtonOK();
  });
  w<QToolButton>("toolButtonRegulationSetting")->click();
  EXPECT_TRUE(askedFirst);
  ASSERT_EQ(pictures.size(), 1);
  EXPECT_EQ(pictures.at(0).at(0).toInt(), Page::kPicturePea);
  QByteArray pea = buffer().mid(Page::kPeaRule, P::kBytes);
  const QByteArray given = m_page.peaDialog()->rule();
  EXPECT_EQ(get(pea, P::kCordonFlag), 1);
  EXPECT_EQ(get(pea, P::kAreaFlag), get(given, P::kAreaFlag));
  EXPECT_EQ(pea.mid(P::kLine, P::kLineBytes), given.mid(P::kLine, P::kLineBytes));
  EXPECT_NE(given.mid(P::kLine, P::kLineBytes), loaded.mid(Page::kPeaRule + P::kLine, P::kLineBytes));
  EXPECT_EQ(pea.mid(P::kArea, P::kAreaBytes), loaded.mid(Page::kPeaRule + P::kArea, P::kAreaBytes));
  EXPECT_EQ(get(pea, 0), 1);
  EXPECT_TRUE(m_page.isDirty());

  // The object rule: the enable words, and the area of the first kind enabled.
  auto* box = w<QComboBox>("comboBoxArithmetic");
  box->setCurrentIndex(box->findText(QStringLiteral("Items care")));
  QTimer::singleShot(0, &m_page, [&] {
    QByteArray rule = m_page.oscDialog()->rule();
    put(rule, O::kEnable[0], 4, 0);
    put(rule, O::kEnable[1], 4, 1);
    put(rule, O::kEnable[2], 4, 1);
    for (int k = 0; k < O::kKinds; ++k)
      rule.replace(O::kArea[k], O::kAreaBytes, QByteArray(O::kAreaBytes, char(0x30 + k)));
    m_page.oscDialog()->initRule(rule, 4);
    m_page.oscDialog()->onButtonOK();
  });
  w<QToolButton>("toolButtonRegulationSetting")->click();
  ASSERT_EQ(pictures.size(), 2);
  EXPECT_EQ(pictures.at(1).at(0).toInt(), Page::kPictureOsc);
  const QByteArray osc = buffer().mid(Page::kOscRule, O::kBytes);
  const QByteArray result = m_page.oscDialog()->rule();
  int first = -1;
  for (int k = 0; k < O::kKinds; ++k) {
    EXPECT_EQ(get(osc, O::kEnable[k]), get(result, O::kEnable[k])) << k;
    if (first < 0 && get(result, O::kEnable[k]) != 0) first = k;
  }
  ASSERT_GE(first, 0);
  for (int k = 0; k < O::kKinds; ++k) {
    const QByteArray expected = k == first ? QByteArray(O::kAreaBytes, char(0x30 + k))
                                           : loaded.mid(Page::kOscRule + O::kArea[k], O::kAreaBytes);
    EXPECT_EQ(osc.mid(O::kArea[k], O::kAreaBytes), expected) << k;
  }
  ASSERT_TRUE(apply());

  // Pictures reach the dialog of their kind only.
  QSignalSpy peaPictures(m_page.peaDialog(), &CRegulationPainting::updateCapturePic);
  QSignalSpy oscPictures(m_page.oscDialog(), &CRegulationGoods::updateCapturePic);
  for (int kind : {Page::kPicturePea, Page::kPictureOsc, 3, Page::kPictureBct})
    emit m_page.updateRuleCapturePic(QStringLiteral("/nowhere.png"), kind);
  EXPECT_EQ(peaPictures.size(), 1);
  EXPECT_EQ(oscPictures.size(), 1);
  widgettest::saveScreenshot(m_page);
}

}  // namespace
}  // namespace configtest
