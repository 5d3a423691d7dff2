#include "intelligent/CLPRDetectConfig.h"

#include "intelligent/DetectionPageForm.h"

namespace {
int plateRows(QWidget* page, QGridLayout* grid, int row) {
  return DetectionPageForm::addRows(page, grid, row,
                                    {"label_3", QT_TRANSLATE_NOOP("CLPRDetectConfig", "Lpr Info"),
                                     "toolButtonLprSetting", "CLPRDetectConfig"});
}
}  // namespace

CChannelAlarmPage::Shape CLPRDetectConfig::shape() {
  return DetectionPageForm::shape(kType, kSize, kBlock, "DeviceConfigWidget_CLPRDetectConfig",
                                  "update LPRDetect", &plateRows);
}

CLPRDetectConfig::CLPRDetectConfig(QWidget* parent) : CChannelAlarmPage(shape(), parent) {}
