// The video analysis page's diagnosis, dome tracking and preset region
// dialogs on the fake engine: levels and switches on their own words, the
// cruise lines' interval bounds, rows that map to entries across empty ones,
// the dome moved to the keep-watch preset at the track speed, regions in
// 1/8192 of the picture, and what the page takes back from each.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "ConfigFixture.h"
#include "binding/RecordBytes.h"
#include "editors/CRegionalCoverageWidget.h"
#include "intelligent/CDomeCameraPresetPoint.h"
#include "intelligent/CRegulationDomeCamera.h"
#include "intelligent/CRegulationdiagnosis.h"
#include "intelligent/CVideoAnalyseConfig.h"

namespace configtest {
namespace {

using Avd = CRegulationdiagnosis;
using Bct = CRegulationDomeCamera;
using Mask = CDomeCameraPresetPoint;
using Page = CVideoAnalyseConfig;

// Writes through data(), which detaches, so records copied from this one earlier are not changed.
void put(QByteArray& r, int at, int width, int64_t value) {
  RecordBytes::writeInt(r.data(), int(r.size()), at, width, value);
}
// Reads signed values; a width of 1 reads the preset and interval bytes of a cruise line.
int64_t get(const QByteArray& r, int at, int width = 4) {
  return RecordBytes::readInt(r.constData(), int(r.size()), at, width, true);
}

// Adds nothing to the base; these tests work on dialogs without a page, so no device is added or
// bound.
class RuleDialogsIntelligentTest : public ConfigTest {};

TEST_F(RuleDialogsIntelligentTest, DiagnosisLevelsAndSwitchesKeepTheirOwnWords) {
  Avd dialog;
  auto* level = dialog.findChild<QComboBox*>(QStringLiteral("comboBoxSensitivity"));
  // The list runs from high to low, so the index is 5 minus the level: 5, 4 and 3 are items 0, 1
  // and 2. For 7 and 0 there is no item and nothing is selected.
  struct Case {
    int stored;
    int shown;  // index, -1: none
  } cases[] = {{5, 0}, {4, 1}, {3, 2}, {7, -1}, {0, -1}};
  for (const Case& c : cases) {
    QByteArray rule(Avd::kBytes, '\0');
    put(rule, Avd::kLevel, 4, c.stored);
    // With true all switches are offered; with false, as further down, only part of them.
    dialog.initRule(rule, true);
    EXPECT_EQ(level->currentIndex(), c.shown) << c.stored;
    dialog.onbtnOK();
    // A level no item shows is kept as stored.
    EXPECT_EQ(get(dialog.rule(), Avd::kLevel), c.stored) << c.stored;
  }
  // The last case left no item selected. Choosing one now replaces the kept value, and item 2 is
  // stored as 5 - 2 = 3.
  level->setCurrentIndex(2);
  dialog.onbtnOK();
  EXPECT_EQ(get(dialog.rule(), Avd::kLevel), 3);

  // Each switch reads and writes its own word; partial colour the free one at 16.
  const std::pair<const char*, int> switches[] = {
      {"checkBoxIntensity", 4}, {"checkBoxSharpness", 8},    {"checkBoxNoise", 12},
      {"checkBoxPartial", 16},  {"checkBoxScreen", 20},      {"checkBoxlack", 24},
      {"checkBoxScene", 28},    {"checkBoxDisturbance", 32}, {"checkBoxPTZ", 36}};
  for (const auto& [name, offset] : switches) {
    QByteArray rule(Avd::kBytes, '\0');
    // Any value but 0 counts as on, and OK writes it back as 1: a stored 9 shows a checked box and
    // returns as 1.
    put(rule, offset, 4, 9);
    dialog.initRule(rule, true);
    // Looks at all the boxes for each word, so two switches with exchanged offsets would be
    // noticed.
    for (const auto& [other, at] : switches)
      EXPECT_EQ(dialog.findChild<QCheckBox*>(QLatin1String(other))->isChecked(), at == offset)
          << name << other;
    dialog.onbtnOK();
    for (const auto& [other, at] : switches) EXPECT_EQ(get(dialog.rule(), at), at == offset ? 1 : 0) << other;
  }
  // From the rule button only the level and scene change are offered.
  dialog.initRule(QByteArray(Avd::kBytes, '\0'), false);
  for (const auto& [name, offset] : switches)
    EXPECT_EQ(dialog.findChild<QCheckBox*>(QLatin1String(name))->isVisibleTo(&dialog),
              offset == Avd::kSceneChange)
        << name;
  dialog.show();
  widgettest::saveScreenshot(dialog);
}

// A rule of cruise tracking on line 2 with the given presets (0: empty).
QByteArray cruiseRule(std::initializer_list<int> presets, int type = 1) {
  // Starts from zeros, so entries that are not given and the other cruise lines are empty.
  QByteArray r(Bct::kBytes, '\0');
  put(r, Bct::kType, 4, type);
  put(r, Bct::kCruise, 4, 1);
  put(r, Bct::kChangeLimit, 4, 4);
  put(r, Bct::kKeepWatch, 4, 3);
  put(r, Bct::kPresetOverTime, 4, 12);
  put(r, Bct::kCruiseOverTime, 4, 15);
  int i = 0;
  for (int p : presets) {
    r[Bct::kLines + Bct::kLineBytes + 2 * i] = char(p);
    r[Bct::kLines + Bct::kLineBytes + 2 * i + 1] = char(p == 0 ? 0 : 10 + i);
    ++i;
  }
  return r;
}

// Counts lines from 0 and returns each entry, empty ones as 0, so the position in the result is
// the position in the record. The cast keeps presets above 127 from turning negative.
QVector<int> linePresets(const QByteArray& r, int line = 1) {
  QVector<int> presets;
  for (int i = 0; i < Bct::kEntries; ++i)
    presets << int(uint8_t(r[Bct::kLines + line * Bct::kLineBytes + 2 * i]));
  return presets;
}

TEST_F(RuleDialogsIntelligentTest, CruiseLinesTakeIntervalsInsideTheirBoundsAndRowsNameTheirEntries) {
  Bct dialog;
  auto* interval = dialog.findChild<QLineEdit*>(QStringLiteral("lineEditTime"));
  auto* table = dialog.findChild<QTableView*>(QStringLiteral("tableView"));
  dialog.initRule(cruiseRule({4, 5}), 1, QByteArray());
  EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("comboBoxOverTime"))->currentText(),
            QStringLiteral("15"));
  EXPECT_EQ(table->model()->rowCount(), 2);
  // The bounds themselves are refused: 6 and 119 are the outermost intervals accepted. Text that
  // is no number gets the same message.
  struct Case {
    const char* typed;
    bool added;
  } cases[] = {{"5", false}, {"120", false}, {"6", true}, {"119", true}, {"x", false}};
  int rows = 2;
  for (const Case& c : cases) {
    clearToast();
    interval->setText(QString::fromLatin1(c.typed));
    dialog.onAddPresetPoint();
    // A bool adds 1 or 0, so the expected count stays the same after a refusal.
    rows += c.added;
    EXPECT_EQ(table->model()->rowCount(), rows) << c.typed;
    EXPECT_EQ(toast(),
              c.added ? QString()
                      : QStringLiteral("The time interval must be more than 5 and less than 120 minutes"))
        << c.typed;
  }
  // Added with the preset the box shows, the line's first (4).
  EXPECT_EQ(get(dialog.rule(), Bct::kLines + Bct::kLineBytes + 2 * 3, 1), 4);
  // Two entries were there and "6" became the third, so "119" is the fourth, at index 3.
  EXPECT_EQ(get(dialog.rule(), Bct::kLines + Bct::kLineBytes + 2 * 3 + 1, 1), 119);

  // Deleting the middle of three entries keeps the others in order.
  dialog.initRule(cruiseRule({4, 5, 6}), 1, QByteArray());
  // Row 1 holds preset 5. After the deletion 6 moves up into its place and an empty entry follows.
  table->selectRow(1);
  dialog.onDeletaDataRow();
  EXPECT_EQ(linePresets(dialog.rule()).mid(0, 3), (QVector<int>{4, 6, 0}));
  // Without a selection nothing goes.
  table->clearSelection();
  dialog.onDeletaDataRow();
  EXPECT_EQ(linePresets(dialog.rule()).mid(0, 3), (QVector<int>{4, 6, 0}));

  // An empty first entry shows no row: the first row is entry 2, and
  // deleting it deletes that entry, not the empty one before it.
  dialog.initRule(cruiseRule({0, 7, 8}), 1, QByteArray());
  // Three entries were given, but only the two that are not empty get a row.
  ASSERT_EQ(table->model()->rowCount(), 2);
  // Rows and entries are both counted from 0 here, while the table's first column shows the entry
  // counted from 1.
  EXPECT_EQ(dialog.entryOfRow(0), 1);
  EXPECT_EQ(table->model()->index(0, 0).data().toString(), QStringLiteral("2"));
  table->selectRow(0);
  dialog.onDeletaDataRow();
  // The empty first entry stays where it is; only the entries after the deleted one move up.
  EXPECT_EQ(linePresets(dialog.rule()).mid(0, 3), (QVector<int>{0, 8, 0}));
  // Choosing a preset fills the first entry.
  dialog.findChild<QComboBox*>(QStringLiteral("comboBoxPreset"))->setCurrentIndex(8);
  // The preset list starts at 1, so item 8 is preset 9. It goes to the empty first entry and
  // leaves the others alone.
  EXPECT_EQ(linePresets(dialog.rule()).first(), 9);
  dialog.show();
  widgettest::saveScreenshot(dialog);
}

TEST_F(RuleDialogsIntelligentTest, TheOverTimeGoesToTheTrackingTypeShownAndRegionalBlockMovesTheDome) {
  Bct dialog;
  // The rule is stored as cruise tracking with 15 for it and 12 for the other type. The 2 is the
  // channel, which returns in the order checked at the end.
  dialog.initRule(cruiseRule({4}), 2, QByteArray());
  // Switching the type must also switch the over time shown, from 15 to 12.
  dialog.findChild<QComboBox*>(QStringLiteral("comboBoxType"))->setCurrentIndex(0);
  EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("comboBoxOverTime"))->currentText(),
            QStringLiteral("12"));
  EXPECT_TRUE(formWidget<QPushButton>(dialog, "pushButton")->isVisibleTo(&dialog));
  EXPECT_FALSE(dialog.findChild<QTableView*>(QStringLiteral("tableView"))->isVisibleTo(&dialog));
  // The list starts at 10, so item 9 is 19. It must go to the type now shown and leave the cruise
  // value at 15.
  dialog.findChild<QComboBox*>(QStringLiteral("comboBoxOverTime"))->setCurrentIndex(9);
  QSignalSpy accepted(&dialog, &Bct::getStrRuleBCT);
  dialog.onSaveDomeConfigInfo();
  EXPECT_EQ(accepted.size(), 1);
  EXPECT_EQ(get(dialog.rule(), Bct::kPresetOverTime), 19);
  EXPECT_EQ(get(dialog.rule(), Bct::kCruiseOverTime), 15);
  EXPECT_EQ(get(dialog.rule(), Bct::kType), 0);
  EXPECT_EQ(get(dialog.rule(), Bct::kChangeLimit), 4);

  // Keep watch "3", speed "slow": preset 3 at speed 3, then a picture of kind 4.
  dialog.findChild<QComboBox*>(QStringLiteral("comboBoxKeepWatch"))->setCurrentIndex(2);
  dialog.findChild<QComboBox*>(QStringLiteral("comboBoxTrackSpeed"))->setCurrentIndex(2);
  QSignalSpy orders(&dialog, &Bct::ptzControllOrder);
  // Opening the preset dialog blocks until it closes, so its rejection is queued beforehand. The
  // order has been sent by then and is counted even though the dialog was cancelled.
  QTimer::singleShot(0, &dialog, [&] { dialog.presetDialog()->reject(); });
  dialog.onOpenPresetPointSetting();
  ASSERT_EQ(orders.size(), 1);
  const QList<QVariant> order = orders.first();
  // The second value is the preset, the third the channel, the fourth the speed and the fifth the
  // kind of picture.
  EXPECT_EQ(order, (QList<QVariant>{19, 3, 2, 3, 4}));
}

TEST_F(RuleDialogsIntelligentTest, PresetRegionsAreStoredInUnitsOfThePicture) {
  Mask dialog;
  dialog.show();
  QImage image(704, 576, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  const QString file = m_dir.filePath(QStringLiteral("preset.png"));
  ASSERT_TRUE(image.save(file));

  QByteArray mask(Mask::kBytes, '\0');
  put(mask, 0, 4, Mask::kOff);
  dialog.setPresetMask(mask.constData());
  // The regions are looked at after a picture has arrived, so the mask is set first and the signal
  // then brings the picture in.
  emit dialog.updateCapturePic(file);
  EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("checkBoxEnable"))->isChecked());
  // A region may not have been created yet, so a null pointer counts as not shown.
  for (int i = 0; i < Mask::kRegions; ++i) EXPECT_TRUE(!dialog.region(i) || dialog.region(i)->isHidden());

  // The right half of the picture.
  put(mask, 0, 4, Mask::kOn);
  put(mask, Mask::kStates, 4, Mask::kOn);
  // The other regions are switched off explicitly, so that region 0 is the only one to appear.
  for (int i = 1; i < Mask::kRegions; ++i) put(mask, Mask::kStates + 4 * i, 4, Mask::kOff);
  const int right[4] = {4096, 0, 4096, 8192};
  for (int k = 0; k < 4; ++k) put(mask, Mask::kRects + 4 * k, 4, right[k]);
  dialog.setPresetMask(mask.constData());
  emit dialog.updateCapturePic(file);
  const QRect p = dialog.pictureRect();
  ASSERT_EQ(p.size(), Mask::kPictureSize);
  ASSERT_TRUE(dialog.region(0));
  // The picture is shown at 500 x 350, so 4096 of 8192 is 250 pixels across and the full 8192 is
  // 350 down.
  EXPECT_EQ(dialog.region(0)->geometry(), QRect(p.x() + 250, p.y(), 250, 350));
  widgettest::saveScreenshot(dialog);

  // Added regions: five more, then a seventh does nothing.
  for (int i = 0; i < 6; ++i) formWidget<QToolButton>(dialog, "toolButtonAddReginMask")->click();
  int shown = 0;
  // One region came from the mask and five from the clicks; the sixth click finds no free one.
  for (int i = 0; i < Mask::kRegions; ++i) shown += !dialog.region(i)->isHidden();
  EXPECT_EQ(shown, 6);
  // Region 1 covers the whole picture and must be stored as 0, 0, 8192, 8192. Region 2 is hidden,
  // which the save must turn into an off state and an empty rectangle.
  dialog.region(1)->setGeometry(p);
  dialog.region(2)->hide();
  dialog.onSaveRegionMask();
  const QByteArray saved = dialog.presetMask();
  EXPECT_EQ(get(saved, 0), Mask::kOn);
  EXPECT_EQ(get(saved, Mask::kRects + 16 * 0), 4096);
  const int whole[4] = {0, 0, 8192, 8192};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(get(saved, Mask::kRects + 16 + 4 * k), whole[k]) << k;
  EXPECT_EQ(get(saved, Mask::kStates + 8), Mask::kOff);
  EXPECT_EQ(get(saved, Mask::kRects + 32 + 8), 0);

  // Saved switched off: word 0 is 2 and the regions stay as they were.
  dialog.setPresetMask(saved.constData());
  dialog.findChild<QCheckBox*>(QStringLiteral("checkBoxEnable"))->setChecked(false);
  dialog.onSaveRegionMask();
  // Expects the earlier result with only the first word changed, so the comparison covers the
  // states and rectangles too.
  QByteArray off = saved;
  put(off, 0, 4, Mask::kOff);
  EXPECT_EQ(dialog.presetMask(), off);
}

class VideoAnalyseDialogsTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 2, 2);
    bind(7, 1);
    // The dome capability is set before load() shows the page for the first time.
    m_capabilities[Page::kCapDome] = 1;
  }
  void load(int algorithm) {
    // The filler is not zero, so a part that the page clears or overwrites differs from m_loaded.
    // Only the bytes before kEnable are set to 0 and then given values one by one.
    QByteArray r(Page::kSize, '\x5a');
    for (int at = 0; at < Page::kEnable; ++at) r[at] = 0;
    put(r, 8, 4, 2);
    put(r, 12, 4, 2);
    put(r, 16, 4, 1);
    put(r, Page::kAvdOffered + 1, 1, 1);
    put(r, Page::kEnable, 1, 1);
    put(r, Page::kAlgorithm, 4, algorithm);
    put(r, Page::kBlock + 128, 4, 30);
    put(r, Page::kBlock + 648, 4, 60);
    // Type 0 is the one whose dialog offers the button to the preset regions, which the dome part
    // of the test clicks.
    put(r, Page::kBctRule + Bct::kType, 4, 0);
    put(r, Page::kBctRule + Bct::kKeepWatch, 4, 3);
    // Kept as the reference for the parts that the page must leave alone.
    m_loaded = r;
    // Hiding first makes the second load in a test a real show again, after which the record is
    // answered.
    m_page.hide();
    m_page.show();
    answer(Page::kType, r);
  }
  QByteArray buffer() const { return QByteArray(const_cast<Page&>(m_page).configBuffer(), Page::kSize); }
  Page m_page;
  QByteArray m_loaded;
};

TEST_F(VideoAnalyseDialogsTest, ThePageTakesBackOnlyItsPartsOfEachRule) {
  // Diagnosis: the level and scene change only; no picture is asked for.
  load(Page::kAvd);
  QSignalSpy pictures(&m_page, &Page::catchRulePicture);
  // onFunctionChoice() returns only once the rule dialog is closed, so the steps in the dialog are
  // queued before the call.
  QTimer::singleShot(0, &m_page, [&] {
    EXPECT_FALSE(m_page.avdDialog()
                     ->findChild<QCheckBox*>(QStringLiteral("checkBoxNoise"))
                     ->isVisibleTo(m_page.avdDialog()));
    QByteArray rule(Avd::kBytes, '\0');
    put(rule, Avd::kLevel, 4, 3);
    put(rule, Avd::kSceneChange, 4, 1);
    put(rule, 12, 4, 1);  // noise: the device's word stays
    // Opens the rule again with all switches offered, so that the dialog returns a noise value its
    // user could not have set from this page. The page has to drop it.
    m_page.avdDialog()->initRule(rule, true);
    m_page.avdDialog()->onbtnOK();
  });
  m_page.onFunctionChoice();
  EXPECT_EQ(pictures.size(), 0);
  EXPECT_EQ(get(buffer(), Page::kAvdRule + Avd::kLevel), 3);
  EXPECT_EQ(get(buffer(), Page::kAvdRule + Avd::kSceneChange), 1);
  // Bytes 4 to 27 are the six switch words before the scene change at 28; they still hold the
  // filler, noise included.
  EXPECT_EQ(buffer().mid(Page::kAvdRule + 4, 24), m_loaded.mid(Page::kAvdRule + 4, 24));

  // Dome tracking: the preset regions of the bound channel and bytes 4..324.
  load(Page::kBct);
  QSignalSpy orders(&m_page, &Page::ptzControllOrder);
  QTimer::singleShot(0, &m_page, [&] {
    Bct* bct = m_page.bctDialog();
    // Queued before the click, because the click does not return until the preset dialog has
    // closed. This timer runs in that inner dialog's loop, while the outer lambda is still
    // waiting.
    QTimer::singleShot(0, bct, [bct] { bct->presetDialog()->onSaveRegionMask(); });
    qobject_cast<QPushButton*>(ConfigRecordBinder::findNamed(bct, "pushButton"))->click();
    bct->findChild<QComboBox*>(QStringLiteral("comboBoxTargetSize"))->setCurrentIndex(2);
    bct->onSaveDomeConfigInfo();
  });
  m_page.onFunctionChoice();
  // The order comes from the click on the preset button; accepting the rule itself sends none.
  ASSERT_EQ(orders.size(), 1);
  EXPECT_EQ(orders.first().at(2).toInt(), 1) << "the bound channel is the target";
  const QByteArray sent = buffer();
  EXPECT_EQ(get(sent, Page::kBctRule + Bct::kTargetSize), 2);
  EXPECT_EQ(get(sent, Page::kBctRule), get(m_loaded, Page::kBctRule)) << "show traces is the page's";
  EXPECT_EQ(sent.mid(Page::kBctRule + 324, 64), m_loaded.mid(Page::kBctRule + 324, 64));
  // Each channel has its own block of regions; the factor 1 is the channel bound in SetUp().
  const int mask = Page::kPresetMasks + Page::kPresetMaskBytes * 1;
  // The filler in the first word reads as switched off, so the save writes the proper off value
  // there. The rest of the channel's block keeps the filler, since a save while switched off
  // leaves the regions.
  EXPECT_EQ(get(sent, mask), Mask::kOff);
  EXPECT_EQ(sent.mid(mask + 4, Page::kPresetMaskBytes - 4),
            m_loaded.mid(mask + 4, Page::kPresetMaskBytes - 4));
  // Other channels' regions are not touched.
  EXPECT_EQ(sent.mid(Page::kPresetMasks, Page::kPresetMaskBytes),
            m_loaded.mid(Page::kPresetMasks, Page::kPresetMaskBytes));
  EXPECT_TRUE(m_page.isDirty());
}

}  // namespace
}  // namespace configtest
