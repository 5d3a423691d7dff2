#include "CLPRAutoConrolGateWidget.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>

#include "SettingForm.h"

CLPRAutoConrolGateWidget::CLPRAutoConrolGateWidget(QWidget* parent)
    : PlateSettingWidget(plate::kAutoGate, &m_record, int(sizeof m_record), "Auto Control Gate", parent) {
  setObjectName(QStringLiteral("CLPRAutoConrolGateWidget"));
  resize(694, 427);
  auto* grid = SettingForm::grid(this, "gridLayout_2", 15, 20);
  m_entry = SettingForm::named<QCheckBox>("checkBoxEntryEnable", this);
  m_entry->setText(tr("Entry Enable"));
  auto* line = SettingForm::named<QFrame>("line", this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  m_exit = SettingForm::named<QCheckBox>("checkBoxExitEnable", this);
  m_exit->setText(tr("Exit Enable"));
  grid->addWidget(m_entry, 0, 0);
  grid->addWidget(line, 1, 0);
  grid->addWidget(m_exit, 2, 0);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
  grid->addLayout(SettingForm::applyRow(this), 4, 0);
}

void CLPRAutoConrolGateWidget::showRecord() {
  m_entry->setChecked(m_record.entryEnable != 0);
  m_exit->setChecked(m_record.exitEnable != 0);
}

bool CLPRAutoConrolGateWidget::fillRecord() {
  m_record.entryEnable = m_entry->isChecked() ? 1 : 0;
  m_record.exitEnable = m_exit->isChecked() ? 1 : 0;
  return true;
}
