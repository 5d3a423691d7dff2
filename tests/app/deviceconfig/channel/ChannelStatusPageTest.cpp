// The channel status page on the fake engine: one row per named channel,
// the resolutions and connection states as they are shown, and a table
// rebuilt from every answer.
#include <QStandardItemModel>

#include "ChannelRecordFixture.h"
#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "channel/CDigitalChannelStatusConfig.h"

namespace configtest {
namespace {

using Page = CDigitalChannelStatusConfig;

struct Status {
  const char* name;
  const char* maximum;
  const char* current;
  const char* state;
};

QByteArray statusRecord(const QVector<Status>& entries) {
  QByteArray r(Page::kSize, '\0');
  for (int i = 0; i < entries.size() && i < Page::kEntries; ++i) {
    const int at = i * Page::kEntryBytes;
    const Status& s = entries[i];
    r.replace(at + Page::kName, int(qstrlen(s.name)), s.name);
    r.replace(at + Page::kMaxResolution, int(qstrlen(s.maximum)), s.maximum);
    r.replace(at + Page::kCurrentResolution, int(qstrlen(s.current)), s.current);
    r.replace(at + Page::kConnectStatus, int(qstrlen(s.state)), s.state);
  }
  return r;
}

class ChannelStatusPageTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 4, 0, 3);
    bind(7, -1);
    m_page.resize(630, 662);
  }
  void load(const QByteArray& record, int result = 1) {
    m_page.hide();
    m_page.show();
    answer(Page::kType, record, result);
  }
  QStringList row(int r) {
    QStringList cells;
    for (int c = 0; c < 4; ++c) cells << m_page.model()->item(r, c)->text();
    return cells;
  }
  Page m_page;
};

TEST_F(ChannelStatusPageTest, EveryNamedChannelIsARowShownAsTheDeviceMeansIt) {
  load(statusRecord({{"D1", "1920x1080", "1280x720", "Connected"},
                     {"D2", "Unknown", "Unknown", "Offline"},
                     {"D3", "0x0", "0x0", "UnKnown"},
                     {"D4", "2592x1944", "2592x1944", "Unknown"},
                     {"D5", "0x0 ", "10x0x0", "SomethingNew"},
                     {"", "1x1", "1x1", "Connected"},
                     {"D7", "1x1", "1x1", "Connected"}}));
  ASSERT_EQ(m_page.model()->rowCount(), 5);  // the list ends at the first empty name
  EXPECT_EQ(row(0), (QStringList{"D1", "1920x1080", "1280x720", "Connected"}));
  EXPECT_EQ(row(1), (QStringList{"D2", "UnKnown", "UnKnown", "Offline"}));
  EXPECT_EQ(row(2), (QStringList{"D3", "UnKnown", "UnKnown", "UnKnown"}));
  // "Unknown" is no state key: shown as it is.
  EXPECT_EQ(row(3), (QStringList{"D4", "2592x1944", "2592x1944", "Unknown"}));
  EXPECT_EQ(row(4), (QStringList{"D5", "0x0 ", "1UnKnownx0", "SomethingNew"}));
  widgettest::saveScreenshot(m_page);

  // Every answer rebuilds the table: a channel gone from the record is gone.
  load(statusRecord({{"D1", "1x1", "1x1", "NoLogin"}}));
  EXPECT_EQ(m_page.model()->rowCount(), 1);
  load(QByteArray(Page::kSize, '\0'));
  EXPECT_EQ(m_page.model()->rowCount(), 0);
}

TEST_F(ChannelStatusPageTest, SixtyFourNamesFillTheTableAndNamesStayInTheirFields) {
  QByteArray r(Page::kSize, 'x');  // no terminator anywhere: every text ends at its field
  load(r);
  ASSERT_EQ(m_page.model()->rowCount(), 64);
  EXPECT_EQ(m_page.model()->item(63, 0)->text(), QString(64, QLatin1Char('x')));
  EXPECT_EQ(m_page.model()->item(0, 3)->text(), QString(50, QLatin1Char('x')));
  // A failed read shows no rows and the page sends nothing.
  load(r, 0);
  EXPECT_EQ(m_page.model()->rowCount(), 0);
  m_page.onSaveConfig();
  EXPECT_EQ(callCount("SetDeviceConfig(7,-1,70,"), 0u);
}

TEST_F(ChannelStatusPageTest, TheTableInTheDarkSkin) {
  useSkin(QStringLiteral("dark"));
  load(statusRecord({{"D1", "1920x1080", "1280x720", "Connected"}, {"D2", "0x0", "0x0", "NoConfig"}}));
  EXPECT_EQ(m_page.model()->rowCount(), 2);
  saveOnPanel(m_page);
}

}  // namespace
}  // namespace configtest
