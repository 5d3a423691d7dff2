#include "intelligent/CDetectionAreaPage.h"

#include <QAbstractButton>
#include <QDialog>

#include "binding/ConfigRecordBinder.h"

CDetectionAreaPage::CDetectionAreaPage(const Shape& shape, int areaAt, const char* button, QWidget* parent)
    : CChannelAlarmPage(shape, parent), m_areaAt(areaAt) {
  if (auto* setting = qobject_cast<QAbstractButton*>(ConfigRecordBinder::findNamed(this, button)))
    connect(setting, &QAbstractButton::clicked, this, &CDetectionAreaPage::onBtnLprInfoSetting);
}

void CDetectionAreaPage::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  CChannelAlarmPage::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  if (nType == configType() && holdsRecord()) loadArea(configBuffer() + m_areaAt, QString());
}

void CDetectionAreaPage::onUpdateCapturePic(const QString& path) {
  // A picture for a hidden page, or while its dialog is open, opens nothing.
  QDialog* editor = areaEditor();
  if (!isVisible() || !editor || editor->isVisible() || !holdsRecord()) return;
  loadArea(configBuffer() + m_areaAt, path);
  if (editor->exec() != QDialog::Accepted) return;
  // The dialog's block is the record's at once, so the page knows it is edited.
  takeArea(configBuffer() + m_areaAt);
  if (binder()) binder()->noteEdit();
}
