#include "intelligent/CFaceDetectConfig.h"

#include "intelligent/CFaceDetectSelectAreaConfig.h"
#include "intelligent/DetectionPageForm.h"

namespace {
int faceRows(QWidget* page, QGridLayout* grid, int row) {
  return DetectionPageForm::addRows(page, grid, row,
                                    {"labelDetectArea", QT_TRANSLATE_NOOP("CFaceDetectConfig", "Detect Area"),
                                     "toolButtonDetectAreaSetting", "CFaceDetectConfig"});
}
}  // namespace

CChannelAlarmPage::Shape CFaceDetectConfig::shape() {
  return DetectionPageForm::shape(kType, kSize, kBlock, "DeviceConfigWidget_CFaceDetectConfig",
                                  "update FaceDetect", &faceRows, AlarmLinkage::Switches::BuzzerFirst);
}

CFaceDetectConfig::CFaceDetectConfig(QWidget* parent)
    : CDetectionAreaPage(shape(), kArea, "toolButtonDetectAreaSetting", parent),
      m_areaDialog(new CFaceDetectSelectAreaConfig(this)) {
  m_areaDialog->hide();
}

QDialog* CFaceDetectConfig::areaEditor() const { return m_areaDialog; }

void CFaceDetectConfig::loadArea(const char* block, const QString& picture) {
  m_areaDialog->initAreaInfo(block, picture);
}

void CFaceDetectConfig::takeArea(char* block) const { m_areaDialog->getAreaInfo(block); }
