#include "camera/CameraExposureRows.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalBlocker>

#include "binding/RecordBytes.h"
#include "camera/CameraParamRecord.h"
#include "widgets/messages/FancyMessageBox.h"

namespace R = CameraParamRecord;

CameraExposureRows::CameraExposureRows(QObject* page, QComboBox* mode, QLineEdit* lower, QLineEdit* upper)
    : m_mode(mode), m_lower(lower), m_upper(upper) {
  const auto copyLower = [lower, upper] {
    if (lower->text().toDouble() - upper->text().toDouble() > 0) upper->setText(lower->text());
  };
  QObject::connect(lower, &QLineEdit::textChanged, page, copyLower);
  QObject::connect(upper, &QLineEdit::textChanged, page, copyLower);
}

void CameraExposureRows::load(char* record, int size, int channel) const {
  R::sortExposureTable(record, size);
  {
    const QSignalBlocker block(m_mode);
    m_mode->clear();
    m_mode->addItem(QCoreApplication::translate("CCameraParamConfig", "Auto"));
    m_mode->addItems(
        R::exposureItems(record, size, QCoreApplication::translate("CCameraParamConfig", "HandOper")));
  }
  const int at = R::entryAt(R::kExposure, R::kExposureBytes, channel);
  const uint32_t lower = uint32_t(RecordBytes::readInt(record, size, at + R::kExposureMinimum, 4, false));
  const uint32_t upper = uint32_t(RecordBytes::readInt(record, size, at + R::kExposureMaximum, 4, false));
  const QSignalBlocker lowerBlock(m_lower);
  const QSignalBlocker upperBlock(m_upper);
  if (at < 0 || (lower == 0 && upper == 0)) {
    m_lower->setText(QStringLiteral("0"));
    m_upper->setText(QStringLiteral("80.0"));
  } else {
    m_lower->setText(R::limitText(lower));
    m_upper->setText(R::limitText(upper));
  }
}

bool CameraExposureRows::limitsAccepted() const {
  if (m_mode->currentIndex() != 0) return true;
  if (R::limitInRange(R::limitFromText(m_lower->text())) &&
      R::limitInRange(R::limitFromText(m_upper->text())))
    return true;
  FancyMessageBox::showMessage(QCoreApplication::translate(
      "CCameraParamConfig", "The exposure time must be more than 0.1 ms and less than 80 ms"));
  return false;
}

void CameraExposureRows::storeLimits(char* record, int size, int channel) const {
  const int at = R::entryAt(R::kExposure, R::kExposureBytes, channel);
  if (at < 0 || m_mode->currentIndex() != 0) return;
  RecordBytes::writeInt(record, size, at + R::kExposureMinimum, 4, R::limitFromText(m_lower->text()));
  RecordBytes::writeInt(record, size, at + R::kExposureMaximum, 4, R::limitFromText(m_upper->text()));
}
