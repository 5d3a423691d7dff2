#include "intelligent/CFaceDetectConfig.h"

#include "intelligent/DetectionPageForm.h"

namespace {
int faceRows(QWidget* page, QGridLayout* grid, int row) {
  return DetectionPageForm::addRows(
      page, grid, row,
      {"labelDetectArea", QT_TRANSLATE_NOOP("CFaceDetectConfig", "Detect Area"), "toolButtonDetectAreaSetting",
       "CFaceDetectConfig"});
}
}  // namespace

CChannelAlarmPage::Shape CFaceDetectConfig::shape() { return DetectionPageForm::shape(kType, kSize, kBlock, "DeviceConfigWidget_CFaceDetectConfig", "update FaceDetect", &faceRows); }

CFaceDetectConfig::CFaceDetectConfig(QWidget* parent) : CChannelAlarmPage(shape(), parent) {}
