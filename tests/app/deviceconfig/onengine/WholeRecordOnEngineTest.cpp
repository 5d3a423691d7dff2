// A record that holds every channel's entry, on the real engine against
// devicesim: a page bound to one channel reads it once for the whole device,
// shows that channel's entry, and its save reaches the simulated device for
// the whole device with only that entry changed.
#include <QRandomGenerator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "CGlobalLogic.h"
#include "ConfigOnEngineTest.h"
#include "WaitFor.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "framework/CConfigPageBase.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/DeviceConfigRouter.h"
#include "panel/CDeviceConfigPanel.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// The human-detection record: 164,628 bytes, an entry per channel; the
// configuration library's command for it, as devicesim stores it.
constexpr int kType = 302;
constexpr int kBytes = 164628;
constexpr int kCommand = 20014;
// A synthetic layout over it: a device-wide word, then 64 entries.
constexpr int kFirstEntry = 16;
constexpr int kStride = 2572;
constexpr int kEntries = 64;
constexpr int kChannel = 2;

class WholePage : public CConfigPageBase {
 public:
  WholePage() {
    initConfigBuffer(kType, &m_record, kBytes);
    auto* layout = new QVBoxLayout(this);
    for (const char* name : {"spinFront", "spinLevel", "spinMode"}) {
      auto* spin = new QSpinBox;
      spin->setObjectName(QLatin1String(name));
      spin->setRange(-1000000, 1000000);
      layout->addWidget(spin);
    }
    RecordTable table;
    table.type = kType;
    table.size = kBytes;
    table.readWhole = true;
    table.groups = {
        BoundGroup::block(0, {BoundField::integer("spinFront", 4, FieldKind::Int32)}),
        BoundGroup::channelEntries(kFirstEntry, kStride, kEntries,
                                   {BoundField::integer("spinLevel", 0, FieldKind::Int32),
                                    BoundField::integer("spinMode", 4, FieldKind::UInt16)}),
    };
    bindRecord(table);
    resize(240, 120);
  }
  QSpinBox* spin(const char* name) { return findChild<QSpinBox*>(QLatin1String(name)); }
  char* m_record = nullptr;
};

// The record the simulated device holds for the whole device.
QByteArray deviceRecord(kelmtest::DeviceSim& sim) {
  QByteArray record;
  constexpr int kChunk = 16384;
  for (int at = 0; at < kBytes; at += kChunk) {
    const std::string reply =
        sim.command("config 1 " + std::to_string(kCommand) + " -1 " + std::to_string(at) + " " +
                    std::to_string(std::min(kChunk, kBytes - at)));
    if (reply.rfind("OK ", 0) != 0) return QByteArray();
    record += QByteArray::fromHex(QByteArray::fromStdString(reply.substr(3)));
  }
  return record;
}

class WholeRecordOnEngine : public configtest::ConfigOnEngineTest {};

TEST_F(WholeRecordOnEngine, APageOnOneChannelReadsAndSavesTheWholeDevicesRecord) {
  const int device = addDevice(1, QStringLiteral("Recorder"));
  ASSERT_GT(device, 0);
  ASSERT_TRUE(sim().ok("capprofile 1 recorder"));
  CDeviceConfigWidget dialog;
  dialog.onBindDeviceChannel(device, kChannel);
  dialog.panel()->onBindDeviceChannel(device, kChannel);

  // The device holds a record with a value in every byte and distinct
  // values in each channel's entry.
  QByteArray record(kBytes, '\0');
  QRandomGenerator random(302);
  for (char& c : record) c = char(random.bounded(256));
  RecordBytes::writeInt(record.data(), kBytes, 4, 4, 77);
  for (int e = 0; e < kEntries; ++e) {
    RecordBytes::writeInt(record.data(), kBytes, kFirstEntry + e * kStride, 4, 100 + e);
    RecordBytes::writeInt(record.data(), kBytes, kFirstEntry + e * kStride + 4, 2, 200 + e);
  }
  QObject writer;
  int written = 0;
  QObject::connect(dialog.router(), &DeviceConfigRouter::notifySaveConfigResult, &writer,
                   [&](int type, int result, QObject* asker) {
                     if (asker == &writer && type == kType) written = result == 0 ? -1 : result;
                   });
  ASSERT_TRUE(dialog.router()->saveConfigTo(&writer, kType, -1, record.constData(), kBytes));
  ASSERT_TRUE(kelmtest::waitFor([&] { return written != 0; }));
  ASSERT_GT(written, 0);
  ASSERT_EQ(deviceRecord(sim()).toHex(), record.toHex());
  ASSERT_TRUE(sim().ok("clear 1"));

  // The operator opens the page on channel 3: it shows that channel's entry.
  WholePage page;
  page.show();
  ASSERT_TRUE(kelmtest::waitFor([&] { return page.isEnabled(); }));
  EXPECT_EQ(page.spin("spinFront")->value(), 77);
  EXPECT_EQ(page.spin("spinLevel")->value(), 100 + kChannel);
  EXPECT_EQ(page.spin("spinMode")->value(), 200 + kChannel);
  EXPECT_EQ(QByteArray(page.configBuffer(), kBytes).toHex(), record.toHex());

  page.spin("spinLevel")->setValue(-5);
  page.spin("spinMode")->setValue(9);
  FancyMessageBox::Instance()->setText(QString());
  page.onSaveConfig();
  ASSERT_FALSE(page.isEnabled());
  ASSERT_TRUE(kelmtest::waitFor([&] { return page.isEnabled(); }));
  EXPECT_TRUE(FancyMessageBox::Instance()->text().endsWith(CGlobalLogic::errorString(1)))
      << FancyMessageBox::Instance()->text().toStdString();

  // One write, for the whole device, with only that entry changed.
  QByteArray expected = record;
  RecordBytes::writeInt(expected.data(), kBytes, kFirstEntry + kChannel * kStride, 4, -5);
  RecordBytes::writeInt(expected.data(), kBytes, kFirstEntry + kChannel * kStride + 4, 2, 9);
  EXPECT_EQ(deviceRecord(sim()).toHex(), expected.toHex());
  const Json::Value writes = sim().received(1)["configWrites"];
  ASSERT_EQ(writes.size(), 1u) << writes.toStyledString();
  EXPECT_EQ(writes[0]["command"].asInt(), kCommand);
  EXPECT_EQ(writes[0]["channel"].asInt(), -1);
  EXPECT_EQ(writes[0]["size"].asInt(), kBytes);

  // A reload shows what the device now holds.
  page.refresh();
  ASSERT_TRUE(kelmtest::waitFor([&] { return page.isEnabled(); }));
  EXPECT_EQ(page.binder()->lastLoaded().toHex(), expected.toHex());
  EXPECT_EQ(page.spin("spinLevel")->value(), -5);
  EXPECT_FALSE(page.isDirty());
  widgettest::saveScreenshot(page);
}

}  // namespace
