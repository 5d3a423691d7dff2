// The alarm output page on the fake engine: the columns a record's count
// shows, the All buttons following the rows, what a save writes (modes the
// operator chose, idle states, nothing past the count) and a stored mode no
// button has, which is carried and never replaced by an earlier choice.
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>

#include "ConfigFixture.h"
#include "alarm/CAlarmOutputConfig.h"
#include "binding/RecordBytes.h"

namespace configtest {
namespace {

using Page = CAlarmOutputConfig;
constexpr int kSize = Page::kSize;

void put(QByteArray& r, int at, int64_t value) { RecordBytes::writeInt(r.data(), kSize, at, 4, value); }
int64_t get(const QByteArray& r, int at) { return RecordBytes::readInt(r.constData(), kSize, at, 4, true); }
int modeAt(int output) { return Page::kEntries + Page::kEntryBytes * output; }

// A record of `count` outputs with the given modes and states; the other
// entries and the first twelve bytes hold noise the page must carry.
QByteArray outputRecord(int count, QVector<int> modes, QVector<int> states = {}) {
  QByteArray r(kSize, '\0');
  for (int i = 0; i < Page::kCount; ++i) r[i] = char(0x30 + i);
  put(r, Page::kCount, count);
  for (int k = 0; k < 64; ++k) {
    put(r, modeAt(k), k < modes.size() ? modes[k] : 0x100 + k);
    put(r, modeAt(k) + Page::kStatus, k < states.size() ? states[k] : 0x200 + k);
  }
  return r;
}

class AlarmOutputPageTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    device(7, 3);
    m_page.resize(617, 324);
  }
  // A device of `outputs` alarm outputs, bound as the device itself.
  void device(int id, int outputs) {
    addDevice(id, 4, 0);
    {
      std::lock_guard lock(facadetest::fakeEngine().mutex);
      facadetest::fakeEngine().devices[id].AlarmChan = outputs;
    }
    bind(id, -1);
  }
  template <typename T>
  T* w(const QString& name) {
    if (T* found = m_page.findChild<T*>(name)) return found;
    for (T* candidate : m_page.findChildren<T*>()) {
      if (candidate->property("formName").toString() == name) return candidate;
    }
    return nullptr;
  }
  QRadioButton* mode(int output, int m) {
    return w<QRadioButton>(QStringLiteral("radioButton%1_%2").arg(output).arg(m + 1));
  }
  QRadioButton* all(int m) { return mode(0, m); }
  void load(const QByteArray& record) {
    m_page.hide();
    m_page.show();
    answer(Page::kType, record);
  }
  QByteArray buffer() const { return QByteArray(const_cast<Page&>(m_page).configBuffer(), kSize); }
  size_t saves() const { return callCount("SetDeviceConfig(" + std::to_string(m_device) + ",-1,51,"); }
  int m_device = 7;
  Page m_page;
};

TEST_F(AlarmOutputPageTest, TheCountShowsColumnsAndTheRecordFillsThem) {
  load(outputRecord(3, {0, 1, 2}, {0, 1, 0}));
  EXPECT_TRUE(m_page.isEnabled());
  for (int k = 1; k <= 8; ++k) {
    const bool shown = k <= 3;
    EXPECT_EQ(w<QLabel>(k == 1 ? QStringLiteral("label") : QStringLiteral("label_%1").arg(k))->isHidden(),
              !shown)
        << k;
    for (int m = 0; m < 3; ++m) EXPECT_EQ(mode(k, m)->isHidden(), !shown) << k << m;
    EXPECT_EQ(w<QCheckBox>(QStringLiteral("checkBox%1").arg(k))->isHidden(), !shown) << k;
    EXPECT_FALSE(w<QCheckBox>(QStringLiteral("checkBox%1").arg(k))->isEnabled()) << k;
  }
  EXPECT_TRUE(mode(1, Page::Auto)->isChecked());
  EXPECT_TRUE(mode(2, Page::Manual)->isChecked());
  EXPECT_TRUE(mode(3, Page::Closed)->isChecked());
  EXPECT_FALSE(w<QCheckBox>(QStringLiteral("checkBox1"))->isChecked());
  EXPECT_TRUE(w<QCheckBox>(QStringLiteral("checkBox2"))->isChecked());
  EXPECT_FALSE(w<QLabel>(QStringLiteral("labelAll"))->isHidden());
  for (int m = 0; m < 3; ++m) EXPECT_FALSE(all(m)->isChecked()) << m;
  widgettest::saveScreenshot(m_page);
}

TEST_F(AlarmOutputPageTest, TheAllColumnNeedsTwoOutputs) {
  struct Case {
    int outputs;
    bool allShown;
  } cases[] = {{1, false}, {2, true}, {8, true}};
  for (const Case& c : cases) {
    m_device = 10 + c.outputs;
    device(m_device, c.outputs);
    load(outputRecord(c.outputs, {}));
    EXPECT_EQ(w<QLabel>(QStringLiteral("labelAll"))->isHidden(), !c.allShown) << c.outputs;
    for (int m = 0; m < 3; ++m) EXPECT_EQ(all(m)->isHidden(), !c.allShown) << c.outputs;
  }
}

TEST_F(AlarmOutputPageTest, AllButtonsFollowTheRows) {
  load(outputRecord(3, {0, 0, 0}));
  EXPECT_TRUE(all(Page::Auto)->isChecked());  // every shown output in Auto

  all(Page::Manual)->click();
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(mode(k, Page::Manual)->isChecked()) << k;
  EXPECT_TRUE(all(Page::Manual)->isChecked());
  EXPECT_FALSE(all(Page::Auto)->isChecked());
  EXPECT_FALSE(all(Page::Closed)->isChecked());
  EXPECT_FALSE(mode(4, Page::Manual)->isChecked());  // hidden outputs stay as they are

  // One output back to Auto breaks Manual All; the last one brought there makes Auto All.
  mode(1, Page::Auto)->click();
  EXPECT_FALSE(all(Page::Manual)->isChecked());
  EXPECT_FALSE(all(Page::Auto)->isChecked());
  mode(2, Page::Auto)->click();
  mode(3, Page::Auto)->click();
  EXPECT_TRUE(all(Page::Auto)->isChecked());

  // Unchecking an All button changes no output.
  all(Page::Auto)->click();
  EXPECT_FALSE(all(Page::Auto)->isChecked());
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(mode(k, Page::Auto)->isChecked()) << k;
}

TEST_F(AlarmOutputPageTest, SaveWritesTheCountedEntriesOnly) {
  const QByteArray record = outputRecord(3, {0, 1, 2}, {1, 1, 1});
  load(record);
  mode(1, Page::Closed)->click();
  w<QToolButton>(QStringLiteral("toolButtonApply"))->click();
  ASSERT_EQ(saves(), 1u);
  QByteArray expected = record;
  put(expected, modeAt(0), Page::Closed);
  for (int k = 0; k < 3; ++k) put(expected, modeAt(k) + Page::kStatus, 0);  // states are the device's
  EXPECT_EQ(buffer().toHex(), expected.toHex());
  saved(Page::kType, 1);

  QSignalSpy back(&m_page, &Page::returnToMainPanel);
  w<QToolButton>(QStringLiteral("toolButtonOK"))->click();
  EXPECT_EQ(saves(), 2u);
  EXPECT_EQ(back.size(), 1);
}

TEST_F(AlarmOutputPageTest, AStoredModeNoButtonHasIsCarried) {
  // An earlier load's Manual for output 2 must not be shown for, nor saved
  // into, a record whose output 2 holds a mode the page does not know.
  load(outputRecord(2, {0, 1}));
  ASSERT_TRUE(mode(2, Page::Manual)->isChecked());
  load(outputRecord(2, {0, 5}));
  for (int m = 0; m < 3; ++m) EXPECT_FALSE(mode(2, m)->isChecked()) << m;
  w<QToolButton>(QStringLiteral("toolButtonApply"))->click();
  ASSERT_EQ(saves(), 1u);
  EXPECT_EQ(get(buffer(), modeAt(1)), 5);
  saved(Page::kType, 1);
  // Chosen, it is written.
  mode(2, Page::Closed)->click();
  w<QToolButton>(QStringLiteral("toolButtonApply"))->click();
  ASSERT_EQ(saves(), 2u);
  EXPECT_EQ(get(buffer(), modeAt(1)), Page::Closed);
}

TEST_F(AlarmOutputPageTest, ACountThePageCannotShowLocksItAndSendsNothing) {
  for (int count : {0, -1, 9, 64}) {
    load(outputRecord(count, {1, 1}));
    for (int k = 1; k <= 8; ++k) EXPECT_TRUE(mode(k, Page::Auto)->isHidden()) << count << k;
    EXPECT_FALSE(w<QToolButton>(QStringLiteral("toolButtonApply"))->isEnabled()) << count;
    EXPECT_TRUE(w<QToolButton>(QStringLiteral("toolButtonCancel"))->isEnabled()) << count;
    m_page.onApply();
    EXPECT_EQ(saves(), 0u) << count;
  }
  // A sound count afterwards opens the page again.
  load(outputRecord(2, {1, 1}));
  EXPECT_TRUE(w<QToolButton>(QStringLiteral("toolButtonApply"))->isEnabled());
  EXPECT_TRUE(mode(2, Page::Manual)->isChecked());
}

TEST_F(AlarmOutputPageTest, AReadForAnotherBindingChangesNothing) {
  load(outputRecord(2, {1, 1}));
  emit m_logic->deviceConfigUpdated(8, -1, Page::kType, outputRecord(2, {2, 2}), kSize, 1);
  emit m_logic->deviceConfigUpdated(7, 0, Page::kType, outputRecord(2, {2, 2}), kSize, 1);
  EXPECT_TRUE(mode(1, Page::Manual)->isChecked());
  EXPECT_TRUE(mode(2, Page::Manual)->isChecked());
}

}  // namespace
}  // namespace configtest
