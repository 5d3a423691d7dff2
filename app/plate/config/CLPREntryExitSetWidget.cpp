/*
 * Builds the two-field entry/exit form and moves its values between the controls and the record.
 * The base class drives it: a successful read ends in showRecord, and Apply calls fillRecord
 * before anything is sent.
 */
#include "CLPREntryExitSetWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cstring>

#include "SettingForm.h"
#include "widgets/messages/FancyMessageBox.h"

CLPREntryExitSetWidget::CLPREntryExitSetWidget(QWidget* parent)
    : PlateSettingWidget(plate::kEntryExit, &m_record, int(sizeof m_record), "Entry Exit Set", parent) {
  setObjectName(QStringLiteral("CLPREntryExitSetWidget"));
  resize(684, 392);
  auto* grid = SettingForm::grid(this, "gridLayout_2", 15, 20);
  m_mode = SettingForm::named<QComboBox>("comboBoxCameraMode", this);
  m_mode->setMinimumWidth(120);
  m_mode->addItem(tr("Entry"), 0);
  m_mode->addItem(tr("Exit"), 1);
  m_name = SettingForm::named<QLineEdit>("lineEditCameraName", this);
  m_name->setMinimumWidth(120);
  grid->addWidget(SettingForm::label("labelCameraMode", tr("Camera Mode"), this), 0, 0, 2, 1);
  grid->addWidget(m_mode, 0, 1, 2, 1);
  grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
  grid->addWidget(SettingForm::label("labelCameraName", tr("Camera Name"), this), 2, 0);
  grid->addWidget(m_name, 2, 1);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
  grid->addLayout(SettingForm::applyRow(this), 4, 0, 1, 3);
}

void CLPREntryExitSetWidget::showRecord() {
  // The box index equals the record's byte, so 0 selects Entry and 1 Exit; a byte of 2 or more has
  // no item and leaves the box blank.
  m_mode->setCurrentIndex(m_record.cameraMode < m_mode->count() ? m_record.cameraMode : -1);
  // The camera's name need not carry its terminator.
  m_name->setText(QString::fromLocal8Bit(
      m_record.cameraName, qsizetype(strnlen(m_record.cameraName, sizeof m_record.cameraName))));
}

bool CLPREntryExitSetWidget::fillRecord() {
  const QByteArray name = m_name->text().toLocal8Bit();
  // The limit counts bytes in the local encoding, not characters: 12 characters of two bytes each
  // make 24 and are refused. The return comes before the record is changed.
  if (name.size() > plate::kMaxCameraNameBytes) {
    FancyMessageBox::showMessage(
        tr("Camera name is too long (at most %1 bytes)").arg(plate::kMaxCameraNameBytes));
    return false;
  }
  m_record.cameraMode = uint8_t(m_mode->currentIndex());
  // The extra byte is the zero that QByteArray keeps after its data, so a 23-byte name fills all
  // 24 bytes of cameraName.
  std::memcpy(m_record.cameraName, name.constData(), size_t(name.size()) + 1);
  return true;
}
