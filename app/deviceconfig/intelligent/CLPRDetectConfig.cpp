#include "intelligent/CLPRDetectConfig.h"

#include "intelligent/CLPRConfig.h"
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
                                  "update LPRDetect", &plateRows, AlarmLinkage::Switches::MessageFirst);
}

CLPRDetectConfig::CLPRDetectConfig(QWidget* parent)
    : CDetectionAreaPage(shape(), kPlateInfo, "toolButtonLprSetting", parent),
      m_plateDialog(new CLPRConfig(this)) {
  m_plateDialog->hide();
}

QDialog* CLPRDetectConfig::areaEditor() const { return m_plateDialog; }

void CLPRDetectConfig::loadArea(const char* block, const QString& picture) {
  m_plateDialog->initPlateInfo(block, picture);
}

void CLPRDetectConfig::takeArea(char* block) const { m_plateDialog->getPlateInfo(block); }
