#include "PlateFixture.h"

#include <QImage>

#include "FakeFacade.h"
#include "exchange/PlateRecords.h"
#include "widgets/messages/FancyMessageBox.h"

namespace platetest {

void PlateTest::SetUp() {
  WidgetTest::SetUp();
  ASSERT_TRUE(m_dir.isValid());
  EngineApi api = facadetest::fakeEngineApi();
  // The engine takes a snapshot request for a known channel at once.
  api.CaptureByChannel = [](int32_t device, int channel, int value, const char* path, int option) {
    facadetest::fakeEngine().record(
        facadetest::callText("CaptureByChannel", device, channel, value, path, option));
    return device > 0;
  };
  facadetest::startFakeFacade(m_dir.path(), api, nullptr, nullptr);
  auto& engine = facadetest::fakeEngine();
  std::lock_guard lock(engine.mutex);
  engine.recordBytes = {
      {plate::kLightControl, int(sizeof(plate::LPRLightControlConfig))},
      {plate::kRecognizeTrigger, int(sizeof(plate::LPRRecognizeTriggerConfig))},
      {plate::kLedSet, int(sizeof(plate::LPRLedSetConfig))},
      {plate::kRecognizeMode, int(sizeof(plate::LPRRecognizeModeConfig))},
      {plate::kListMode, int(sizeof(plate::LPRBlackWhiteListModeConfig))},
      {plate::kAutoGate, int(sizeof(plate::LPRAutoControlGateConfig))},
      {plate::kListOperation, int(sizeof(plate::LPRListSeekBuffer))},
      {plate::kLedShow, int(sizeof(plate::LPRLedShowConfig))},
      {plate::kEntryExit, int(sizeof(plate::LPREntryExitSetConfig))},
      {plate::kOpenGate, int(sizeof(plate::LPROpenGateConfig))},
      {plate::kAreaSet, plate::kPlateCheckRecordBytes},
  };
  FancyMessageBox::Instance()->clear();
}

void PlateTest::TearDown() {
  facadetest::stopFakeFacade();
  WidgetTest::TearDown();
}

void PlateTest::clearRequests() {
  auto& engine = facadetest::fakeEngine();
  std::lock_guard lock(engine.mutex);
  engine.byFunction.clear();
}

QString PlateTest::picture(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
  const QString path =
      m_dir.filePath(QStringLiteral("snapshot%1x%2.png").arg(size.width()).arg(size.height()));
  EXPECT_TRUE(image.save(path));
  return path;
}

QString PlateTest::toast() { return FancyMessageBox::Instance()->text(); }

void PlateTest::clearToast() { FancyMessageBox::Instance()->clear(); }

}  // namespace platetest
