/*
 * Offers the push service's switch and keeps the rest of the form built but hidden. The table
 * binds the switch alone, so the hidden edits have no path into the record. Clearing the
 * subscribers takes two steps: onbtnClear emits the request, and onUpdateNetPMSClearPhoneInfoNum
 * zeroes the count once a result reports success.
 */
#include "network/CNetPMSConfig.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "binding/RecordBytes.h"
#include "network/NetworkPageForm.h"

RecordTable CNetPMSConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.groups = {BoundGroup::block(0, {BoundField::onOff("checkBoxEnable", kEnable, 1)})};
  return table;
}

CNetPMSConfig::CNetPMSConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetPMSConfig"));
  resize(526, 334);
  initConfigBuffer(kType, &m_record, kSize);
  NetworkPageForm form(this);
  auto* grid = form.grid();
  grid->addWidget(form.named(new QCheckBox(tr("Enable"), this), "checkBoxEnable"), 0, 0);
  // The rest of the form is never shown: the record's values stay the device's.
  QWidget* hidden[] = {form.label("labelServerName", tr("Server Address")),
                       form.named(new QLineEdit(this), "lineEditServerName"),
                       form.label("labelHostPort", tr("Server Port")),
                       form.numberEdit("lineEditHostPort", 1, 65535),
                       form.label("labelBoxID", tr("BoxID")),
                       form.label("labelMaxSub", tr("MaxSub")),
                       form.named(new QToolButton(this), "toolButtonClear")};
  // Relies on the order of the array above: index 5 is the MaxSub label and index 6 the Clear
  // button.
  m_subscribers = static_cast<QLabel*>(hidden[5]);
  static_cast<QToolButton*>(hidden[6])->setText(tr("Clear"));
  // Lays label and edit pairs side by side: i = 3, the port edit, lands in row 2, column 1.
  for (int i = 0; i < 4; ++i) grid->addWidget(hidden[i], 1 + i / 2, i % 2);
  grid->addWidget(hidden[4], 3, 0);
  grid->addWidget(hidden[5], 4, 0);
  grid->addWidget(hidden[6], 4, 2);
  for (QWidget* widget : hidden) widget->hide();
  grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 4, 3);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 0);
  bindRecord(recordTable());
}

void CNetPMSConfig::onbtnClear() {
  // Zero, and unchanged until the clear's result.
  std::fill(std::begin(m_clear), std::end(m_clear), 0);
  // The signal carries a pointer, so the buffer is a member that outlives this call.
  emit emitclearPhoneInfoNum(kClearType, m_clear, kClearSize);
}

// A result below 1 leaves both the stored count and the label as they were.
void CNetPMSConfig::onUpdateNetPMSClearPhoneInfoNum(int result) {
  if (result < 1) return;
  RecordBytes::writeInt(m_record, kSize, kSubscribers, 4, 0);
  m_subscribers->setText(QStringLiteral("%1 %2").arg(tr("MaxSub")).arg(0));
}
