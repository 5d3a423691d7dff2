// A rule dialog over a picture captured from a simulated recorder on the
// real engine: the configuration dialog asks for the channel's picture, the
// engine writes it into the configuration-capture folder, the perimeter rule
// dialog shows it with its rule, and the capture it replaces is deleted.
#include <QFile>
#include <QFileInfo>

#include "CModelManager.h"
#include "ModelsOnEngineTest.h"
#include "WaitFor.h"
#include "binding/RecordBytes.h"
#include "editors/CRegulationPaintMyLabel.h"
#include "editors/CRegulationPainting.h"
#include "editors/ConfigCaptureFiles.h"
#include "editors/RuleRecords.h"
#include "framework/CDeviceConfigWidget.h"

namespace {

class RuleCaptureOnEngine : public pagetest::ModelsOnEngineTest {
 protected:
  void SetUp() override {
    ModelsOnEngineTest::SetUp();
    ConfigCaptureFiles::setFolder(m_home.filePath(QStringLiteral("config-captures")));
  }
  void TearDown() override {
    ConfigCaptureFiles::setFolder(QString());
    ModelsOnEngineTest::TearDown();
  }
};

TEST_F(RuleCaptureOnEngine, ThePerimeterRuleDrawsOverAFreshCaptureOfTheChannel) {
  const int device = addDevice(1, QStringLiteral("Recorder"));
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.onBindDeviceChannel(device, 0);
  CRegulationPainting rule(&dialog);
  QObject::connect(&dialog, &CDeviceConfigWidget::updateRuleCapturePic, &rule,
                   [&rule](const QString& path, int) { emit rule.updateCapturePic(path); });
  QByteArray pea(PeaRuleLayout::kBytes, '\0');
  RecordBytes::writeInt(pea.data(), int(pea.size()), PeaRuleLayout::kCordonFlag, 4, 1);
  rule.initRule(pea);
  rule.show();
  CRegulationPaintMyLabel* label = rule.label();

  dialog.onCatchRulePicture(1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return label->hasPicture(); })) << "no capture arrived";
  const QString first = label->picturePath();
  EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(ConfigCaptureFiles::folder()).absoluteFilePath());
  EXPECT_TRUE(QFile::exists(first));
  EXPECT_TRUE(label->hasRule());
  EXPECT_EQ(label->mode(), RuleLabel::kLine);
  EXPECT_TRUE(widgettest::showsPicture(label));
  widgettest::saveScreenshot(rule);

  // The next capture replaces the first, whose file goes.
  dialog.onCatchRulePicture(1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return label->picturePath() != first; }));
  EXPECT_FALSE(QFile::exists(first));
  EXPECT_TRUE(QFile::exists(label->picturePath()));
}

}  // namespace
