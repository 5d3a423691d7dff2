#include "intelligent/CFaceDetectConfig.h"

#include <QAbstractButton>
#include <cstring>

#include "binding/ConfigRecordBinder.h"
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
                                  "update FaceDetect", &faceRows);
}

CFaceDetectConfig::CFaceDetectConfig(QWidget* parent)
    : CChannelAlarmPage(shape(), parent), m_areaDialog(new CFaceDetectSelectAreaConfig(this)) {
  m_areaDialog->hide();
  if (auto* setting =
          qobject_cast<QAbstractButton*>(ConfigRecordBinder::findNamed(this, "toolButtonDetectAreaSetting")))
    connect(setting, &QAbstractButton::clicked, this, &CFaceDetectConfig::onBtnLprInfoSetting);
}

void CFaceDetectConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  CChannelAlarmPage::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  if (nType == kType && holdsRecord()) m_areaDialog->initAreaInfo(configBuffer() + kArea, QString());
}

void CFaceDetectConfig::onUpdateCapturePic(const QString& path) {
  if (!isVisible() || m_areaDialog->isVisible() || !holdsRecord()) return;
  m_areaDialog->initAreaInfo(configBuffer() + kArea, path);
  if (m_areaDialog->exec() != QDialog::Accepted) return;
  // The drawn area is the record's at once, so the page knows it is edited.
  m_areaDialog->getAreaInfo(configBuffer() + kArea);
  if (binder()) binder()->noteEdit();
}
