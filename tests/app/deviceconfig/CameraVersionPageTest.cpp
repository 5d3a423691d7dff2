// The camera version tab and the camera tabs' container on the fake
// engine: the channels listed (only those with a camera), which one is
// chosen, the texts and the QR picture of the chosen camera, a camera's own
// address, the name held inside its field, and the container's header.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <cstring>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "camera/CCameraSystemWidget.h"
#include "camera/CCameraVersionInfoWidget.h"
#include "camera/CIPCParamConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "widgets/frames/CTabWidget.h"

namespace configtest {
namespace {

using V = CCameraVersionInfoWidget;
constexpr int kSize = V::kSize;

int entry(int channel) { return V::kEntries + V::kEntryBytes * channel; }

// Cameras on the given channels, each with name, address, version, the
// build time 2019-3-5 9:7:2 and a serial.
QByteArray versions(std::initializer_list<int> withCamera) {
  QByteArray r = randomBytes(kSize, 353);
  for (int c = 0; c < V::kChannels; ++c) {
    RecordBytes::writeText(r.data(), kSize, 64 * c, 64, QStringLiteral("Name%1").arg(c));
    RecordBytes::writeText(r.data(), kSize, entry(c), 64, QString());
  }
  for (int c : withCamera) {
    RecordBytes::writeText(r.data(), kSize, entry(c), 64, QStringLiteral("10.0.0.%1").arg(c + 1));
    RecordBytes::writeText(r.data(), kSize, entry(c) + V::kVersion, 64, QStringLiteral("V%1").arg(c));
    const int build[] = {2019, 3, 5, 77, 9, 7, 2};
    for (int i = 0; i < 7; ++i)
      RecordBytes::writeInt(r.data(), kSize, entry(c) + V::kBuildTime + 4 * i, 4, build[i]);
    RecordBytes::writeText(r.data(), kSize, entry(c) + V::kSerial, 64, QStringLiteral("SN%1").arg(c));
  }
  return r;
}

class CameraVersionPageTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 0);
    addDevice(8, 0, 4);
    addDevice(9, 1, 0, 0, 2);
    bind(7, 2);
    // As the dialog does: the chosen channel becomes the bound one.
    QObject::connect(&m_page, &V::cmaeraChannelChanged, &m_page,
                     [this](long device, int channel) { bind(device, channel); });
  }
  template <typename T>
  T* w(const char* name) {
    return qobject_cast<T*>(ConfigRecordBinder::findNamed(&m_page, name));
  }
  void load(const QByteArray& record) {
    m_page.hide();
    m_page.show();
    // The record is read for the whole device.
    emit m_logic->deviceConfigUpdated(int(m_router->currentDevice()), -1, V::kType, record, kSize, 1);
  }
  QStringList items() {
    QStringList out;
    auto* box = w<QComboBox>("comboBoxChannel");
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i) + "=" + box->itemData(i).toString();
    return out;
  }
  V m_page;
};

TEST_F(CameraVersionPageTest, TheListHoldsTheChannelsWithACameraAndChoosesOne) {
  struct Case {
    long device;
    int bound;
    QStringList items;
    QString chosen;
  } cases[] = {
      // The bound channel, on a device new to the page as on the same one:
      // the page never writes another camera than the one it was opened on.
      {7, 2, {"1=0", "3=2"}, "3"}, {7, 2, {"1=0", "3=2"}, "3"},
      {7, 1, {"1=0", "3=2"}, "1"},  // a bound channel without a camera: the first
      {8, 2, {"1=0", "3=2"}, "3"}, {8, -1, {"1=0", "3=2"}, "1"},  // the device itself: the first
  };
  for (const Case& c : cases) {
    bind(c.device, c.bound);
    QSignalSpy chosen(&m_page, &V::currentChannelChanged);
    QSignalSpy rebind(&m_page, &V::cmaeraChannelChanged);
    load(versions({0, 2}));
    EXPECT_EQ(items(), c.items) << c.device << "/" << c.bound;
    EXPECT_EQ(w<QComboBox>("comboBoxChannel")->currentText(), c.chosen);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][1].toInt(), c.chosen.toInt() - 1);
    ASSERT_EQ(rebind.size(), 1);
    EXPECT_EQ(rebind[0][0].toLongLong(), c.device);
  }
  widgettest::saveScreenshot(m_page);
}

TEST_F(CameraVersionPageTest, TheChosenCameraShowsItsTextsAndItsSerialAsACode) {
  load(versions({0}));
  EXPECT_EQ(w<QLineEdit>("lineEditName")->text(), QStringLiteral("Name0"));
  EXPECT_EQ(w<QLabel>("labelIP")->text(), QStringLiteral("10.0.0.1"));
  EXPECT_EQ(w<QLabel>("labelVersion")->text(), QStringLiteral("V0"));
  EXPECT_EQ(w<QLabel>("labelBuildTime")->text(), QStringLiteral("2019-3-5 9:7:2"));
  EXPECT_EQ(w<QLabel>("labelSN")->text(), QStringLiteral("SN0"));
  // A 21-module symbol: 5 pixels a module and the quiet zone, 116 a side.
  EXPECT_EQ(m_page.codePicture().width(), 116);
  EXPECT_EQ(w<QLabel>("labelCode")->size(), QSize(V::kCodeSide, V::kCodeSide));
  // No serial: no code of the last camera stays.
  QByteArray none = versions({0});
  RecordBytes::writeText(none.data(), kSize, entry(0) + V::kSerial, 64, QString());
  load(none);
  EXPECT_TRUE(m_page.codePicture().isNull());
}

// A camera added by itself shows the address it was logged in at, whatever
// the record names, and a save sends it; without one the record's stays.
TEST_F(CameraVersionPageTest, ACameraShowsAndSavesTheAddressItIsLoggedInAt) {
  struct Case {
    const char* what;
    const char* login;
    QByteArray record;
    const char* shown;
  } cases[] = {
      {"the record names none", "192.168.7.9", versions({}), "192.168.7.9"},
      {"the record names another", "192.168.7.9", versions({0}), "192.168.7.9"},
      {"no login address", "", versions({0}), "10.0.0.1"},
  };
  bind(9, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      std::lock_guard lock(facadetest::fakeEngine().mutex);
      std::snprintf(facadetest::fakeEngine().devices[9].Address, sizeof(Kelm_DeviceInfo::Address), "%s",
                    c.login);
    }
    load(c.record);
    EXPECT_EQ(items(), QStringList{"1=0"});
    EXPECT_EQ(w<QLabel>("labelIP")->text(), QLatin1String(c.shown));
    const size_t saves = callCount("SetDeviceConfig(9,-1,353,");
    w<QToolButton>("btnApply")->click();
    ASSERT_EQ(callCount("SetDeviceConfig(9,-1,353,"), saves + 1);
    EXPECT_EQ(RecordBytes::readText(m_page.configBuffer(), kSize, entry(0), 64), QLatin1String(c.shown));
    saved(V::kType, 1);
  }
}

TEST_F(CameraVersionPageTest, ANameStaysInsideItsFieldAndTheNextNameIsKept) {
  load(versions({0, 1}));
  // 40 two-byte characters: 80 bytes, of which 62 fit with the terminator.
  w<QLineEdit>("lineEditName")->setText(QString(40, QChar(0xe9)));
  w<QToolButton>("btnApply")->click();
  ASSERT_EQ(callCount("SetDeviceConfig(7,-1,353,"), 1u);
  const QByteArray sent(m_page.configBuffer(), kSize);
  EXPECT_EQ(RecordBytes::readText(sent.constData(), kSize, 0, 64), QString(31, QChar(0xe9)));
  EXPECT_EQ(sent[62], '\0');
  EXPECT_EQ(RecordBytes::readText(sent.constData(), kSize, 64, 64), QStringLiteral("Name1"));
}

TEST_F(CameraVersionPageTest, TheContainerNamesTheChosenChannelAndStartsOnTheVersionTab) {
  registerConfigPages(ConfigPageTable::instance());
  CIPCParamConfigWidget container;
  EXPECT_TRUE(container.header()->text().isEmpty());
  auto* version = qobject_cast<V*>(container.tab(0));
  ASSERT_TRUE(version);
  for (const auto& [channel, text] : {std::pair{0, "IPC Parameters:01"}, {11, "IPC Parameters:12"}}) {
    emit version->currentChannelChanged(7, channel);
    EXPECT_EQ(container.header()->text(), QLatin1String(text));
  }
  container.show();
  EXPECT_EQ(container.currentPage(), version);
  widgettest::saveScreenshot(container);
}

class CameraMaintenancePageTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 0);
    bind(7, 2);
    m_page.setRowKind(ConfigPageRow::Action);
  }
  QPushButton* button(const char* formName) {
    for (auto* b : m_page.findChildren<QPushButton*>())
      if (b->property("formName").toString() == QLatin1String(formName)) return b;
    return nullptr;
  }
  CCameraSystemWidget m_page;
};

TEST_F(CameraMaintenancePageTest, RebootSendsOneCommandAndWaitsForItsAnswer) {
  m_page.show();
  EXPECT_TRUE(m_page.isEnabled());
  EXPECT_EQ(callCount("GetDeviceConfig("), 0u);
  QSignalSpy back(&m_page, &CCameraSystemWidget::returnToMainPanel);
  button("btnOK")->click();
  EXPECT_EQ(back.size(), 1);
  EXPECT_EQ(callCount("SetDeviceConfig("), 0u);
  button("btnReboot")->click();
  EXPECT_EQ(callCount("SetDeviceConfig(7,2,357,p,65604)"), 1u);
  EXPECT_STREQ(m_page.configBuffer() + CCameraSystemWidget::kCommandAt, "RebootDev");
  EXPECT_FALSE(m_page.isEnabled());
  clearToast();
  saved(CCameraSystemWidget::kType, 1);
  EXPECT_TRUE(m_page.isEnabled());
  EXPECT_TRUE(toast().startsWith(QStringLiteral("Reboot Camera"))) << toast().toStdString();
  widgettest::saveScreenshot(m_page);
}

}  // namespace
}  // namespace configtest
