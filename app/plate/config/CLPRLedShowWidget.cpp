/*
 * Presents the LED quick-show record as two boxes and two number fields, and turns them back into
 * the record. Choosing a show type renames the number field and its unit through LedShowFields,
 * which also checks the texts on Apply; the validators here only limit typing. After a successful
 * read showRecord sets the boxes, and a change of index made that way runs the same slots as a
 * choice by the user.
 */
#include "CLPRLedShowWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

#include "SettingForm.h"
#include "exchange/LedShowFields.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
// The form's size as it opens, before its layout grows it.
constexpr QSize kFormSize(623, 458);
}  // namespace

CLPRLedShowWidget::CLPRLedShowWidget(QWidget* parent)
    : PlateSettingWidget(plate::kLedShow, &m_record, int(sizeof m_record), "Led Show", parent) {
  setObjectName(QStringLiteral("CLPRLedShowWidget"));
  setWindowTitle(QStringLiteral("CLPRLedShowWidget"));
  resize(kFormSize);
  auto* grid = SettingForm::grid(this, "gridLayout_2", 15, 10);
  auto* typeLabel = SettingForm::label("labelShowType", tr("Show Type"), this);
  typeLabel->setMinimumWidth(100);
  m_showType = SettingForm::named<QComboBox>("comboBoxShowType", this);
  m_showType->setMinimumSize(120, 20);
  m_lineNo = SettingForm::named<QComboBox>("comboBoxLineNo", this);
  m_lineNo->setMinimumSize(120, 20);
  m_interval = SettingForm::named<QLineEdit>("lineEditInterval", this);
  m_interval->setMinimumSize(120, 20);
  // A line edit does not take ownership of its validator, so it is made the parent as well. An
  // empty field can still reach Apply, where LedShowFields::fill counts it as 0.
  m_interval->setValidator(new QIntValidator(0, LedShowFields::kMaxInterval, m_interval));
  m_data = SettingForm::named<QLineEdit>("lineEditData", this);
  m_data->setMinimumSize(120, 20);
  m_data->setValidator(new QIntValidator(m_data));
  m_dataLabel = SettingForm::label("labelData", tr("Data"), this);
  m_dataUnit = SettingForm::label("labelData2", tr("ge"), this);
  m_dataUnit->setMinimumWidth(40);  // "ge" and "yuan" take turns
  grid->addWidget(typeLabel, 0, 0);
  grid->addWidget(m_showType, 0, 1);
  grid->addWidget(SettingForm::label("labelLineNo", tr("Line No"), this), 1, 0);
  grid->addWidget(m_lineNo, 1, 1);
  grid->addWidget(SettingForm::label("labelInterval", tr("Interval"), this), 2, 0);
  grid->addWidget(m_interval, 2, 1);
  grid->addWidget(SettingForm::label("labelSecond", tr("s"), this), 2, 2);
  grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 3);
  grid->addWidget(m_dataLabel, 3, 0);
  grid->addWidget(m_data, 3, 1);
  grid->addWidget(m_dataUnit, 3, 2);
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);
  grid->addLayout(SettingForm::applyRow(this), 5, 0, 1, 4);

  m_showType->clear();
  m_lineNo->clear();
  m_showType->addItem(tr("Free parking"), 0);
  m_showType->addItem(tr("Amount"), 1);
  m_lineNo->addItem(QStringLiteral("1"), 1);
  m_lineNo->addItem(QStringLiteral("2"), 2);
  // QComboBox selects the first item by itself when it is added to an empty box, so both boxes are
  // set back to blank here. This comes before the connects, so filling the boxes calls neither
  // slot.
  m_showType->setCurrentIndex(-1);
  m_lineNo->setCurrentIndex(-1);
  connect(m_showType, &QComboBox::currentIndexChanged, this, &CLPRLedShowWidget::onShowTypeChanged);
  connect(m_lineNo, &QComboBox::currentIndexChanged, this, &CLPRLedShowWidget::onLineNoChanged);
}

void CLPRLedShowWidget::onShowTypeChanged(int index) {
  QString caption;
  QString unit;
  // For a blank box (index -1) dataTexts returns false, and the last caption and unit stay.
  if (!LedShowFields::dataTexts(index, &caption, &unit)) return;
  m_dataLabel->setText(caption);
  m_dataUnit->setText(unit);
}

void CLPRLedShowWidget::onLineNoChanged(int) {}

void CLPRLedShowWidget::showRecord() {
  m_showType->setCurrentIndex(m_record.showType < m_showType->count() ? m_record.showType : -1);
  m_lineNo->setCurrentIndex(m_record.lineNo >= 1 && m_record.lineNo <= m_lineNo->count() ? m_record.lineNo - 1
                                                                                         : -1);
  m_interval->setText(QString::number(m_record.interval));
  m_data->setText(QString::number(m_record.data));
}

bool CLPRLedShowWidget::fillRecord() {
  const LedShowFields::Error error = LedShowFields::fill(
      m_record, m_showType->currentIndex(), m_lineNo->currentIndex(), m_interval->text(), m_data->text());
  if (error == LedShowFields::Error::None) return true;
  FancyMessageBox::showMessage(LedShowFields::errorText(error));
  return false;
}
