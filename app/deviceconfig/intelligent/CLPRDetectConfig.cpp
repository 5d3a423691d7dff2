#include "intelligent/CLPRDetectConfig.h"

#include <QAbstractButton>

#include "binding/ConfigRecordBinder.h"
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
                                  "update LPRDetect", &plateRows);
}

CLPRDetectConfig::CLPRDetectConfig(QWidget* parent)
    : CChannelAlarmPage(shape(), parent), m_plateDialog(new CLPRConfig(this)) {
  m_plateDialog->hide();
  if (auto* setting =
          qobject_cast<QAbstractButton*>(ConfigRecordBinder::findNamed(this, "toolButtonLprSetting")))
    connect(setting, &QAbstractButton::clicked, this, &CLPRDetectConfig::onBtnLprInfoSetting);
}

void CLPRDetectConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  CChannelAlarmPage::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  if (nType == kType && holdsRecord()) m_plateDialog->initPlateInfo(configBuffer() + kPlateInfo, QString());
}

void CLPRDetectConfig::onUpdateCapturePic(const QString& path) {
  if (!isVisible() || m_plateDialog->isVisible() || !holdsRecord()) return;
  m_plateDialog->initPlateInfo(configBuffer() + kPlateInfo, path);
  if (m_plateDialog->exec() != QDialog::Accepted) return;
  // What the dialog holds is the record's at once, so the page knows it is edited.
  m_plateDialog->getPlateInfo(configBuffer() + kPlateInfo);
  if (binder()) binder()->noteEdit();
}
