#include "CLogStorage.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>

#include "core/facade/CGlobalLogic.h"

namespace {
constexpr int kWidth = 340;
constexpr int kHeight = 200;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 35;
// The whole device, not one channel.
constexpr int kWholeDevice = -1;
}  // namespace

CLogStorage::CLogStorage(QWidget* parent) : CBoxDialog(parent) {
  setObjectName(QStringLiteral("BoxDialog_LogStorageDlg"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setWindowTitle(tr("Log Storage Ctrl"));
  setFixedSize(kWidth, kHeight);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(20, 40, 20, 10);
  m_memory = new QCheckBox(tr("Memory"), this);
  m_memory->setObjectName(QStringLiteral("MemoryCheck"));
  m_flash = new QCheckBox(tr("Flash"), this);
  m_flash->setObjectName(QStringLiteral("FlashCheck"));
  m_save = new QPushButton(tr("Save"), this);
  m_cancel = new QPushButton(tr("Cancel"), this);
  for (QPushButton* button : {m_save, m_cancel}) {
    button->setObjectName(QStringLiteral("WhiteToolButton"));
    button->setFixedSize(kButtonWidth, kButtonHeight);
  }
  auto* gap = new QFrame(this);
  gap->setFixedHeight(kButtonHeight);
  gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  layout->addWidget(m_memory, 0, 0);
  layout->addWidget(m_flash, 1, 0);
  layout->addWidget(m_save, 2, 0);
  layout->addWidget(gap, 2, 1);
  layout->addWidget(m_cancel, 2, 2);

  connect(m_save, &QPushButton::clicked, this, &CLogStorage::onSave);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::close);
  connect(m_memory, &QCheckBox::clicked, this, &CLogStorage::onCheckBoxMemoryClicked);
}

void CLogStorage::setStorageRecord(int deviceId, const uint8_t* record) {
  m_deviceId = deviceId;
  const bool memory = record && record[0] != 0;
  const bool flash = record && record[1] != 0;
  m_memory->setChecked(memory);
  m_flash->setEnabled(memory);
  m_flash->setChecked(flash);
}

void CLogStorage::onCheckBoxMemoryClicked() {
  const bool memory = m_memory->checkState() == Qt::Checked;
  m_flash->setEnabled(memory);
  if (!memory) m_flash->setChecked(false);
}

void CLogStorage::onSave() {
  m_record.fill(0);
  m_record[0] = m_memory->isChecked() ? 1 : 0;
  m_record[1] = m_flash->isChecked() ? 1 : 0;
  // The engine copies a written record before the call returns: the dialog's
  // memory is not held after it.
  CGlobalLogic::Instance()->setDeviceConfig(m_deviceId, kWholeDevice, kConfigType, m_record.data(),
                                            kRecordSize);
  accept();
}
