// The channel mode page on the fake engine: the mode table a record gives
// (its columns, its checked row, its playback numbers), the custom layout
// where the device offers it (count buttons, switches at the border within
// the mode's maxima, their labels and grid) and what a save writes.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include "ChannelRecordFixture.h"
#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "channel/CChannelModeConfig.h"
#include "channel/CChnDAModeWnd.h"

namespace configtest {
namespace {

using Page = CChannelModeConfig;

void put(QByteArray& r, int at, int64_t v) { RecordBytes::writeInt(r.data(), Page::kSize, at, 4, v); }
int64_t get(const QByteArray& r, int at) {
  return RecordBytes::readInt(r.constData(), Page::kSize, at, 4, true);
}
int modeAt(int m) { return Page::kModes + m * Page::kModeBytes; }
int rowAt(int m) { return Page::kCustomRows + m * Page::kRowBytes; }

// Three modes: 4 analog 1080N + 4 network 1080P; 8 network 4M; 2 AHDH + 6 1080P.
// Each custom row allows 4 and 8 channels, at most 4 analog and 8 digital.
QByteArray modeRecord(int current = 0) {
  QByteArray r(Page::kSize, '\0');
  r[Page::kPlaybackInfo] = 1;
  put(r, Page::kModeCount, 3);
  r[modeAt(0) + 44] = 4, r[modeAt(0) + 3] = 4, r[modeAt(0) + 6] = 4, r[modeAt(0) + 38] = 4;
  r[modeAt(1) + 13] = 8, r[modeAt(1) + 6] = 4, r[modeAt(1) + 38] = 2;
  r[modeAt(2) + 35] = 2, r[modeAt(2) + 3] = 6;
  put(r, Page::kCurrentMode, current);
  put(r, Page::kCustomChannelCount, 8);
  for (int c = 0; c < 8; ++c) r[Page::kChannelTypes + c] = c < 4 ? 1 : 0;
  put(r, Page::kCustomRowMax, 2);
  for (int m = 0; m < 3; ++m) {
    r[rowAt(m) + 3] = 1;
    r[rowAt(m) + 7] = 1;
    put(r, rowAt(m) + Page::kRowMaxDigital, 8);
    put(r, rowAt(m) + Page::kRowMaxAnalog, 4);
    put(r, rowAt(m) + Page::kRowWindowCount, 8);
  }
  return r;
}

class ChannelModePageTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 4, 0, 3);
    bind(7, -1);
    m_page.resize(630, 662);
  }
  void load(const QByteArray& record, bool custom = true, int result = 1) {
    m_capabilities[Page::kCapCustom] = custom ? 1 : 0;
    m_page.hide();
    m_page.show();
    answer(Page::kType, record, result);
  }
  template <typename T>
  T* w(const char* name) {
    return qobject_cast<T*>(ConfigRecordBinder::findNamed(&m_page, name));
  }
  int checkedRow() {
    for (int r = 0; r < m_page.modeModel()->rowCount(); ++r)
      if (m_page.modeModel()->item(r, 0)->checkState() == Qt::Checked) return r;
    return -1;
  }
  QStringList labels(int count) {
    QStringList texts;
    for (int i = 1; i <= count; ++i) texts << m_page.channelWindow(i)->channelText();
    return texts;
  }
  QList<int> switchable(int count) {
    QList<int> shown;
    for (int i = 1; i <= count; ++i)
      if (m_page.channelWindow(i)->switchVisible()) shown << i;
    return shown;
  }
  bool save() {
    const size_t before = callCount("SetDeviceConfig(7,-1,71,");
    w<QAbstractButton>("toolButtonOK")->click();
    const bool sent = callCount("SetDeviceConfig(7,-1,71,") == before + 1;
    if (sent) saved(Page::kType, 1);
    return sent;
  }
  QByteArray buffer() const { return QByteArray(m_page.configBuffer(), Page::kSize); }
  Page m_page;
};

TEST_F(ChannelModePageTest, TheTableHasAColumnPerClassInUseAndChecksTheCurrentMode) {
  struct Case {
    int current;
    int checked;
  } cases[] = {{0, 0}, {2, 2}, {32, 0}, {-1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    load(modeRecord(c.current));
    EXPECT_EQ(checkedRow(), c.checked);
    EXPECT_EQ(get(buffer(), Page::kCurrentMode), c.checked);
  }
  EXPECT_EQ(m_page.headerLabels(), (QStringList{"Mode", "AHDH", "1080N", "1080P", "4M"}));
  QStandardItemModel* model = m_page.modeModel();
  ASSERT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->item(0, 2)->text(), QStringLiteral("4"));
  EXPECT_EQ(model->item(0, 1)->text(), QStringLiteral("."));
  // One column picks the mode; the network block follows the analog one directly.
  EXPECT_FALSE(model->item(0, 3)->isCheckable());
  for (const QString& header : m_page.headerLabels()) EXPECT_FALSE(header.trimmed().isEmpty());
  widgettest::saveScreenshot(m_page);

  // Network counts only: the check column is the network block's.
  QByteArray net = modeRecord();
  net[modeAt(0) + 44] = 0, net[modeAt(2) + 35] = 0;
  load(net);
  EXPECT_EQ(m_page.headerLabels(), (QStringList{"Mode", "1080P", "4M"}));
  EXPECT_TRUE(m_page.modeModel()->item(0, 0)->isCheckable());
  EXPECT_FALSE(w<QLabel>("labelVirtualChannel")->isVisibleTo(&m_page));
  EXPECT_TRUE(w<QLabel>("labelNetChannel")->isVisibleTo(&m_page));
  // No modes: no rows, no columns; a count beyond the record's 32 modes reads 32.
  QByteArray none = modeRecord();
  put(none, Page::kModeCount, 0);
  load(none);
  EXPECT_EQ(m_page.modeModel()->rowCount(), 0);
  EXPECT_TRUE(m_page.headerLabels().isEmpty());
  put(none, Page::kModeCount, 1000);
  load(none);
  EXPECT_EQ(m_page.modeModel()->rowCount(), 32);
}

TEST_F(ChannelModePageTest, PlaybackNumbersShowAsTheModeSays) {
  struct Case {
    bool info;
    int mode;
    bool maxShown, defaultShown;
  } cases[] = {
      {true, 0, true, false}, {true, 1, true, true}, {true, 2, false, false}, {false, 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.info);
    QByteArray r = modeRecord(c.mode);
    r[Page::kPlaybackInfo] = c.info ? 1 : 0;
    load(r);
    EXPECT_EQ(w<QLabel>("labelPlsybackNum")->isVisibleTo(&m_page), c.maxShown);
    EXPECT_EQ(w<QLabel>("labelPlaybackDefaultNum")->isVisibleTo(&m_page), c.defaultShown);
    if (c.maxShown) { EXPECT_EQ(w<QLabel>("labelPlsybackNum")->text(), QStringLiteral("4")); }
    if (c.defaultShown) { EXPECT_EQ(w<QLabel>("labelPlaybackDefaultNum")->text(), QStringLiteral("2")); }
  }
}

TEST_F(ChannelModePageTest, TheCustomLayoutSwitchesOnlyBorderChannelsWithinTheMaxima) {
  load(modeRecord(), false);
  EXPECT_FALSE(w<QCheckBox>("checkBoxCustom")->isVisibleTo(&m_page));
  EXPECT_FALSE(w<QWidget>("moduleFrame")->isVisibleTo(&m_page));

  load(modeRecord());
  ASSERT_TRUE(w<QCheckBox>("checkBoxCustom")->isVisibleTo(&m_page));
  EXPECT_FALSE(w<QAbstractButton>("radioBtn1")->isEnabled());
  EXPECT_TRUE(w<QAbstractButton>("radioBtn8")->isVisibleTo(&m_page));
  EXPECT_FALSE(w<QAbstractButton>("radioBtn6")->isVisibleTo(&m_page));
  EXPECT_EQ(m_page.chosenChannelCount(), 8);
  EXPECT_EQ(labels(8), (QStringList{"A1", "A2", "A3", "A4", "D1", "D2", "D3", "D4"}));
  // Channel 5 would need a fifth analog channel: only channel 4 switches.
  EXPECT_EQ(switchable(8), (QList<int>{4}));
  m_page.channelWindow(4)->on_btnDAChange_clicked();
  EXPECT_EQ(labels(8), (QStringList{"A1", "A2", "A3", "D1", "D2", "D3", "D4", "D5"}));
  EXPECT_EQ(switchable(8), (QList<int>{3, 4}));
  widgettest::saveScreenshot(m_page);
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer()[Page::kChannelTypes + 3], 0);
  EXPECT_EQ(buffer()[Page::kChannelTypes + 2], 1);
  EXPECT_EQ(get(buffer(), Page::kCustomChannelCount), 8);

  // Analog labels read XPOE where the device says so.
  m_capabilities[Page::kCapXpoe] = 1;
  load(modeRecord());
  EXPECT_EQ(labels(5), (QStringList{"XPOE1", "XPOE2", "XPOE3", "XPOE4", "D1"}));
  m_capabilities[Page::kCapXpoe] = 0;
  // No digital channel allowed: nothing switches.
  QByteArray r = modeRecord();
  put(r, rowAt(0) + Page::kRowMaxDigital, 0);
  load(r);
  EXPECT_TRUE(switchable(8).isEmpty());
  // Counts outside 1..64 apply nothing.
  load(modeRecord());
  for (int bad : {0, 65}) {
    m_page.onButtonGroupClicked(bad);
    EXPECT_EQ(m_page.chosenChannelCount(), 8);
  }
}

TEST_F(ChannelModePageTest, ACountLaysItsChannelsOutAsItsGridSays) {
  load(modeRecord());
  struct Place {
    int channel, row, column, rows, columns;
  };
  struct Case {
    int count;
    QVector<Place> places;
  } cases[] = {
      {6,
       {{1, 0, 0, 2, 2},
        {2, 0, 2, 1, 1},
        {3, 1, 2, 1, 1},
        {4, 2, 2, 1, 1},
        {5, 2, 1, 1, 1},
        {6, 2, 0, 1, 1}}},
      {5, {{4, 0, 3, 1, 1}, {5, 1, 0, 1, 4}}},
      {8, {{1, 0, 0, 3, 3}, {5, 3, 3, 1, 1}, {8, 3, 0, 1, 1}}},
      {4, {{3, 1, 0, 1, 1}, {4, 1, 1, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    m_page.onButtonGroupClicked(c.count);
    QGridLayout* grid = m_page.channelGrid();
    ASSERT_TRUE(grid);
    for (const Place& p : c.places) {
      const int at = grid->indexOf(m_page.channelWindow(p.channel));
      ASSERT_GE(at, 0) << p.channel;
      int row = 0, column = 0, rows = 0, columns = 0;
      grid->getItemPosition(at, &row, &column, &rows, &columns);
      EXPECT_EQ(QList<int>({row, column, rows, columns}), QList<int>({p.row, p.column, p.rows, p.columns}))
          << p.channel;
    }
  }
}

TEST_F(ChannelModePageTest, ASaveWritesTheCheckedModeAndKeepsWhatWasNeverApplied) {
  // Without the custom part the stored layout stays.
  QByteArray r = modeRecord();
  r[Page::kChannelTypes + 10] = 1;
  load(r, false);
  m_page.onClickedDevicesTable(m_page.modeModel()->index(2, 3));
  EXPECT_EQ(checkedRow(), 2);
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), Page::kCurrentMode), 2);
  QByteArray expected = r;
  put(expected, Page::kCurrentMode, 2);
  EXPECT_EQ(buffer(), expected);
  // No row checked: the loaded mode is kept.
  load(modeRecord(1), false);
  m_page.modeModel()->item(1, 0)->setCheckState(Qt::Unchecked);
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), Page::kCurrentMode), 1);
  // A window count beyond 64 prepares 64 switches and writes inside the record.
  QByteArray big = modeRecord();
  for (int m = 0; m < 3; ++m) put(big, rowAt(m) + Page::kRowWindowCount, 100000);
  put(big, Page::kCustomChannelCount, 64);
  big[rowAt(0) + 63] = 1;
  load(big);
  EXPECT_EQ(m_page.chosenChannelCount(), 64);
  EXPECT_TRUE(m_page.channelWindow(64));
  EXPECT_FALSE(m_page.channelWindow(65));
  ASSERT_TRUE(save());
  // A failed read leaves Cancel usable and the rest locked.
  load(modeRecord(), true, 0);
  EXPECT_TRUE(w<QAbstractButton>("toolButtonCancel")->isEnabled());
  EXPECT_FALSE(w<QAbstractButton>("toolButtonOK")->isEnabled());
  EXPECT_FALSE(w<QWidget>("tableViewChannelMode")->isEnabled());
}

TEST_F(ChannelModePageTest, TheCustomLayoutInTheDarkSkin) {
  useSkin(QStringLiteral("dark"));
  m_capabilities[Page::kCapXpoe] = 1;
  load(modeRecord());
  EXPECT_EQ(m_page.channelWindow(1)->channelText(), QStringLiteral("XPOE1"));
  saveOnPanel(m_page);
  m_capabilities[Page::kCapXpoe] = 0;
}

// The table's horizontal bar is drawn in the skin's colours, and shows only
// when the columns do not fit: three modes' five columns fill the table, a
// mode using every class gives 32 columns of at least 50 pixels that cannot.
TEST_F(ChannelModePageTest, TheTablesBarShowsInTheSkinsColoursOnlyWhenTheColumnsDoNotFit) {
  QByteArray every = modeRecord();
  for (int k = 0; k < 32; ++k) every[modeAt(0) + k] = 1, every[modeAt(0) + 32 + k] = 1;
  const struct {
    const char* skin;
    const char* track;
  } skins[] = {{"dark", "#2a2d33"}, {"default", "#f0f1f4"}};
  const struct {
    const char* name;
    QByteArray record;
    bool fits;
  } tables[] = {{"five columns", modeRecord(), true}, {"every class", every, false}};
  for (const auto& skin : skins) {
    useSkin(QLatin1String(skin.skin));
    for (const auto& table : tables) {
      SCOPED_TRACE(std::string(skin.skin) + ", " + table.name);
      load(table.record);
      QCoreApplication::sendPostedEvents();
      auto* view = w<QTableView>("tableViewChannelMode");
      ASSERT_NE(view, nullptr);
      auto* bar = view->findChild<QScrollBar*>(QStringLiteral("HorizontalScrollBar"));
      ASSERT_NE(bar, nullptr);
      const int length = view->horizontalHeader()->length();
      EXPECT_EQ(length <= view->viewport()->width(), table.fits) << length;
      EXPECT_EQ(bar->isVisibleTo(&m_page), !table.fits);
      if (table.fits) continue;
      for (int c = 0; c < view->model()->columnCount(); ++c) EXPECT_GE(view->columnWidth(c), 50) << c;
      // The track at the bar's far end (the handle starts at the left).
      const QImage drawn = bar->grab().toImage();
      EXPECT_EQ(drawn.pixelColor(drawn.width() - 3, drawn.height() / 2).name().toStdString(), skin.track);
      saveOnPanel(m_page, QStringLiteral("_") + QLatin1String(skin.skin));
    }
  }
}

}  // namespace
}  // namespace configtest
