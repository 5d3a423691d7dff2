// The face and plate detection pages on the fake engine, one table over
// both records: the interval and the linkage rows at each page's own
// offsets, the area or plate block and every other byte sent back as read,
// the sensitivity list that touches nothing, a hidden alarm-out row carried,
// and a failed read after which Apply sends nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <functional>
#include <memory>

#include "ConfigFixture.h"
#include "alarm/AlarmLinkage.h"
#include "binding/RecordBytes.h"
#include "editors/CChannelFlagCombo.h"
#include "intelligent/CBlurCheckAlarmConfig.h"
#include "intelligent/CFaceDetectConfig.h"
#include "intelligent/CLPRDetectConfig.h"

namespace configtest {
namespace {

namespace L = AlarmLinkage;

void put(QByteArray& r, int at, int width, int64_t value) {
  RecordBytes::writeInt(r.data(), int(r.size()), at, width, value);
}
int64_t get(const QByteArray& r, int at, int width = 4) {
  return RecordBytes::readInt(r.constData(), int(r.size()), at, width, true);
}

struct PageKind {
  const char* name;
  int type;
  int size;
  int block;
  std::function<CChannelAlarmPage*()> make;
};

const PageKind kPages[] = {
    {"face", CFaceDetectConfig::kType, CFaceDetectConfig::kSize, CFaceDetectConfig::kBlock,
     [] { return new CFaceDetectConfig; }},
    {"plate", CLPRDetectConfig::kType, CLPRDetectConfig::kSize, CLPRDetectConfig::kBlock,
     [] { return new CLPRDetectConfig; }},
};

// Random bytes with a valid header, delays and switches; `outputs` outputs.
QByteArray detectionRecord(const PageKind& k, int outputs) {
  QByteArray r = randomBytes(k.size, quint32(k.type));
  for (int i = 0; i < 6; ++i) put(r, i, 1, 1);
  put(r, 8, 4, 2);
  put(r, 12, 4, 2);
  put(r, 16, 4, outputs);
  put(r, 20, 1, 1);
  put(r, k.block + L::kRecordDelay, 4, 30);
  put(r, k.block + L::kAlarmOutDelay, 4, 60);
  put(r, k.block + L::kInterval, 4, 17);
  for (int at = 0; at < 4 * 128 + 4; ++at) {
    if (at < 128 || (at >= 132 && at < 516)) put(r, k.block + at, 1, 0);
  }
  for (int at : {L::kShowMessage, L::kSendEmail, L::kPhoneReport, L::kBuzzer, L::kFtpUpload, L::kWriteLog})
    put(r, k.block + at, 1, 0);
  for (int i = 0; i < 64; ++i) {
    put(r, k.block + L::kPtzTable + 8 * i, 4, 0);
    put(r, k.block + L::kPtzTable + 8 * i + 4, 4, 1);
  }
  return r;
}

class DetectionPagesTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 2, 2);
    bind(7, 1);
  }
  void load(CChannelAlarmPage& page, const PageKind& k, const QByteArray& record, int result = 1) {
    page.hide();
    page.show();
    answer(k.type, record, result);
  }
  static QWidget* w(CChannelAlarmPage& page, const char* name) {
    if (QWidget* found = page.findChild<QWidget*>(QLatin1String(name))) return found;
    for (QWidget* c : page.findChildren<QWidget*>())
      if (c->property(CChannelAlarmPage::kFormName).toString() == QLatin1String(name)) return c;
    return nullptr;
  }
  size_t saves(const PageKind& k) const {
    return callCount("SetDeviceConfig(7,1," + std::to_string(k.type) + ",");
  }
  bool apply(CChannelAlarmPage& page, const PageKind& k) {
    const size_t before = saves(k);
    qobject_cast<QToolButton*>(w(page, "toolButtonApply"))->click();
    if (saves(k) != before + 1) return false;
    saved(k.type, 1);
    return true;
  }
};

TEST_F(DetectionPagesTest, EachPageSavesItsOwnOffsetsAndSendsTheRestAsRead) {
  for (const PageKind& k : kPages) {
    SCOPED_TRACE(k.name);
    std::unique_ptr<CChannelAlarmPage> page(k.make());
    page->resize(920, 640);
    const QByteArray record = detectionRecord(k, 2);
    load(*page, k, record);
    auto* interval = qobject_cast<QLineEdit*>(w(*page, "lineEditInterval"));
    ASSERT_TRUE(interval);
    EXPECT_EQ(interval->text(), QStringLiteral("17"));
    EXPECT_FALSE(w(*page, "comboBoxCho")->isVisibleTo(page.get()));
    widgettest::saveScreenshot(*page, QString::fromLatin1(k.name));
    // The sensitivity list changes nothing; the interval and one flag do.
    qobject_cast<QComboBox*>(w(*page, "comboBoxSensitivity"))->setCurrentIndex(4);
    interval->setText(QString());
    auto* snapshot = qobject_cast<CChannelFlagCombo*>(w(*page, "comboBoxSnapshotChannel"));
    ASSERT_TRUE(snapshot);
    snapshot->setCurrentIndex(3);
    snapshot->enableBox()->click();
    ASSERT_TRUE(apply(*page, k));
    QByteArray sent(page->configBuffer(), k.size);
    EXPECT_EQ(get(sent, k.block + L::kInterval), 0) << "an empty interval";
    EXPECT_EQ(get(sent, k.block + L::kSnapChannels + 3, 1), 1);
    EXPECT_EQ(get(sent, k.block + L::kSnapEnable, 1), 1);
    // Everything else as read: the area or plate block, the header, the
    // block's unbound bytes.
    QByteArray expected = record;
    put(expected, k.block + L::kInterval, 4, 0);
    put(expected, k.block + L::kSnapChannels + 3, 1, 1);
    put(expected, k.block + L::kSnapEnable, 1, 1);
    for (int at : {L::kRecordEnable, L::kTourEnable, L::kAlarmOutEnable, L::kPtzEnable})
      put(expected, k.block + at, 1, get(sent, k.block + at, 1));
    EXPECT_EQ(sent.toHex().toStdString(), expected.toHex().toStdString());
  }
}

TEST_F(DetectionPagesTest, AHiddenAlarmOutRowIsCarriedAndAFailedReadSendsNothing) {
  for (const PageKind& k : kPages) {
    SCOPED_TRACE(k.name);
    std::unique_ptr<CChannelAlarmPage> page(k.make());
    QByteArray record = detectionRecord(k, 0);
    put(record, k.block + L::kAlarmOutDelay, 4, 5);
    load(*page, k, record);
    EXPECT_TRUE(w(*page, "comboBoxAlarmOutChannel")->isHidden());
    ASSERT_TRUE(apply(*page, k)) << toast().toStdString();
    EXPECT_EQ(get(QByteArray(page->configBuffer(), k.size), k.block + L::kAlarmOutDelay), 5);

    // A failed read: nothing can be sent until a read succeeds.
    load(*page, k, QByteArray(), 0);
    const size_t before = saves(k);
    qobject_cast<QToolButton*>(w(*page, "toolButtonApply"))->click();
    page->onSaveConfig();
    EXPECT_EQ(saves(k), before);
  }
}

// The three detection forms side by side: the face and plate pages show the
// buzzer whatever capability byte 105 says and spell the "Seconds" labels
// and the period button their own way; the blur page hides the buzzer on
// 105; each page's own Apply, OK and Cancel are hidden (the container's act
// on it), and the labels of a hidden alarm-out row go with it.
TEST_F(DetectionPagesTest, EachFormHasItsNamesAndItsBuzzerRule) {
  const PageKind blur{"blur", CBlurCheckAlarmConfig::kType, CBlurCheckAlarmConfig::kSize,
                      CBlurCheckAlarmConfig::kBlock, [] { return new CBlurCheckAlarmConfig; }};
  const struct Case {
    const PageKind& kind;
    const char* seconds[2];  // alarm-out, record
    const char* period;
    bool buzzerOn105;         // the buzzer still shown with byte 105 set
    const char* switches[6];  // the switches' labels, row by row
    int margin;               // the form's left and top margins
  } cases[] = {
      {kPages[0],
       {"labelSecondsAlarmOut", "labelSecondsRecord"},
       "toolButtonPeriodSetting",
       true,
       {"labelBuzzer", "labelFTP", "labelPMS", "labelShowMessage", "labelSendEmail", "labelWriteLog"},
       40},
      {kPages[1],
       {"labelSecondsAlarmOut", "labelSecondsRecord"},
       "toolButtonPeriodSetting",
       true,
       {"labelShowMessage", "labelSendEmail", "labelWriteLog", "labelBuzzer", "labelFTP", "labelPMS"},
       40},
      {blur,
       {"labelSecondAlarmOut", "labelSecondRecord"},
       "toolButtoPeriodSetting",
       false,
       {"labelWriteLog", "labelShowMessage", "labelSendEmail", "labelBuzzer", "labelFTP", "labelPMS"},
       20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind.name);
    std::unique_ptr<CChannelAlarmPage> page(c.kind.make());
    ASSERT_TRUE(w(*page, c.period)) << c.period;
    // The switches in their form's order: three a row, two rows.
    auto* grid = qobject_cast<QGridLayout*>(page->layout());
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->contentsMargins().left(), c.margin);
    EXPECT_EQ(grid->contentsMargins().top(), c.margin);
    EXPECT_EQ(grid->spacing(), 15);
    QVector<std::pair<int, int>> at;
    for (const char* name : c.switches) {
      const int index = grid->indexOf(w(*page, name));
      ASSERT_GE(index, 0) << name;
      int row = 0, column = 0, rows = 0, columns = 0;
      grid->getItemPosition(index, &row, &column, &rows, &columns);
      at.append({row, column});
    }
    for (int i = 1; i < 6; ++i) {
      const bool sameRow = i % 3 != 0;
      EXPECT_EQ(at[i].first, at[i - 1].first + (sameRow ? 0 : 1)) << c.switches[i];
      if (sameRow) { EXPECT_GT(at[i].second, at[i - 1].second) << c.switches[i]; }
    }
    // Each delay beside its list: alarm out, then record, on rows of their own.
    auto rowOf = [&](const char* name) {
      int row = -1, column = 0, rows = 0, columns = 0;
      const int index = grid->indexOf(w(*page, name));
      if (index >= 0) grid->getItemPosition(index, &row, &column, &rows, &columns);
      return row;
    };
    EXPECT_EQ(rowOf("labelDelayAlarmOut"), rowOf("labelAlarmOut"));
    EXPECT_EQ(rowOf("labelDelayRecord"), rowOf("labelRecord"));
    EXPECT_EQ(rowOf(c.seconds[1]), rowOf("labelRecord"));
    EXPECT_EQ(rowOf("labelRecord"), rowOf("labelAlarmOut") + 1);
    EXPECT_TRUE(w(*page, "comboBoxSensitivity") == nullptr ||
                qobject_cast<QLabel*>(w(*page, "label"))->text() == QStringLiteral("Sensitivity"));
    // The page's own buttons (its dialogs have buttons of these names too).
    int own = 0;
    for (QWidget* b : page->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
      const QString name = b->property(CChannelAlarmPage::kFormName).toString();
      if (name != QLatin1String("toolButtonApply") && name != QLatin1String("toolButtonOK") &&
          name != QLatin1String("toolButtonCancel"))
        continue;
      ++own;
      EXPECT_TRUE(b->isHidden()) << name.toStdString();
    }
    EXPECT_EQ(own, 3);
    for (bool noBuzzer : {false, true}) {
      for (int outputs : {2, 0}) {
        SCOPED_TRACE(std::to_string(noBuzzer) + " outputs " + std::to_string(outputs));
        m_capabilities[L::kCapNoBuzzer] = noBuzzer;
        load(*page, c.kind, detectionRecord(c.kind, outputs));
        const bool buzzer = !noBuzzer || c.buzzerOn105;
        EXPECT_EQ(w(*page, "comboBoxBuzzer")->isHidden(), !buzzer);
        EXPECT_EQ(w(*page, "labelBuzzer")->isHidden(), !buzzer);
        QWidget* alarmOutSeconds = w(*page, c.seconds[0]);
        QWidget* recordSeconds = w(*page, c.seconds[1]);
        ASSERT_TRUE(alarmOutSeconds && recordSeconds);
        EXPECT_EQ(alarmOutSeconds->isHidden(), outputs == 0);
        EXPECT_FALSE(recordSeconds->isHidden());
        // A hidden buzzer keeps its byte; a shown one is saved from its box.
        qobject_cast<QComboBox*>(w(*page, "comboBoxBuzzer"))->setCurrentIndex(1);
        ASSERT_TRUE(apply(*page, c.kind)) << toast().toStdString();
        EXPECT_EQ(get(QByteArray(page->configBuffer(), c.kind.size), c.kind.block + L::kBuzzer, 1),
                  buzzer ? 1 : 0);
      }
    }
    m_capabilities[L::kCapNoBuzzer] = 0;
  }
}

}  // namespace
}  // namespace configtest
