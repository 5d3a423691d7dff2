/*
 * Runs the read and write cycle for one setting record. Showing the widget starts a read, and
 * Apply starts a write once fillRecord agrees; both answers are toasted, and a result above 0
 * counts as success.
 */
#include "PlateSettingWidget.h"

#include <QCoreApplication>

#include "exchange/PlateRequest.h"
#include "widgets/messages/FancyMessageBox.h"

// This runs before the subclass's record member is constructed, so the address may be passed on
// here but the contents not used. toastName is kept as a pointer and must outlive the widget.
PlateSettingWidget::PlateSettingWidget(int function, void* record, int recordBytes, const char* toastName,
                                       QWidget* parent)
    : QWidget(parent),
      m_request(new PlateRequest(function, record, recordBytes, this)),
      m_toastName(toastName) {
  connect(m_request, &PlateRequest::readAnswered, this, &PlateSettingWidget::onRead);
  connect(m_request, &PlateRequest::writeAnswered, this, &PlateSettingWidget::onWritten);
}

void PlateSettingWidget::setDeviceChannel(int device, int channel) { m_request->setTarget(device, channel); }

void PlateSettingWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  m_request->read();
}

void PlateSettingWidget::onBtnApply() {
  // The engine may still be filling the record.
  if (m_request->isOpen()) return;
  if (!fillRecord()) return;
  m_request->write();
}

QString PlateSettingWidget::toastText(const char* kind, int result) const {
  const QString text = QStringLiteral("%1 %2 Config %3")
                           .arg(QLatin1String(kind), QLatin1String(m_toastName),
                                result > 0 ? QStringLiteral("Success") : QStringLiteral("Failed"));
  // metaObject() is virtual, so the finished sentence is looked up under the subclass's name, such
  // as "Get Led Show Config Success" under CLPRLedShowWidget.
  return QCoreApplication::translate(metaObject()->className(), text.toUtf8().constData());
}

void PlateSettingWidget::onRead(int result) {
  FancyMessageBox::showMessage(toastText("Get", result));
  if (result > 0) showRecord();
}

void PlateSettingWidget::onWritten(int result) {
  FancyMessageBox::showMessage(toastText("Set", result));
  written(result > 0);
}
