#include "network/CNetPhoneNumbersPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "network/NetworkPageForm.h"

namespace {
constexpr const char* kNumberEdits[] = {"lineEditPhoneNum1", "lineEditPhoneNum2", "lineEditPhoneNum3"};
constexpr const char* kNumberLabels[] = {"labelPhoneNum1", "labelPhoneNum2", "labelPhoneNum3"};
constexpr int kEditMaximumWidth = 150;
}  // namespace

QVector<BoundField> CNetPhoneNumbersPage::numberFields() {
  QVector<BoundField> fields = {BoundField::onOff("checkBoxEnable", kEnable, 1)};
  for (int i = 0; i < kNumberCount; ++i)
    fields << BoundField::text(kNumberEdits[i], kNumbers + i * kNumberWidth, kNumberWidth).fullWidth();
  return fields;
}

CNetPhoneNumbersPage::CNetPhoneNumbersPage(int type, int size, QWidget* parent) : CConfigPageBase(parent) {
  initConfigBuffer(type, &m_record, size);
  NetworkPageForm form(this);
  m_grid = new QGridLayout(this);
  m_grid->setSpacing(6);
  m_grid->setVerticalSpacing(15);
  m_grid->setContentsMargins(40, 40, 9, 9);
  m_enable = form.named(new QCheckBox(tr("Enable"), this), "checkBoxEnable");
  m_grid->addWidget(m_enable, 0, 0);
  const char* captions[] = {QT_TR_NOOP("PhoneNum1"), QT_TR_NOOP("PhoneNum2"), QT_TR_NOOP("PhoneNum3")};
  for (int i = 0; i < kNumberCount; ++i)
    addTextRow(kNumberLabels[i], tr(captions[i]), kNumberEdits[i], kNumberWidth);
  connect(m_enable, &QCheckBox::stateChanged, this, &CNetPhoneNumbersPage::onStateChanged);
}

QLineEdit* CNetPhoneNumbersPage::addTextRow(const char* label, const QString& caption, const char* edit,
                                            int maxLength) {
  NetworkPageForm form(this);
  const int row = m_grid->rowCount();
  m_grid->addWidget(form.label(label, caption), row, 0);
  auto* line = form.named(new QLineEdit(this), edit);
  line->setMaxLength(maxLength);
  line->setMaximumWidth(kEditMaximumWidth);
  m_grid->addWidget(line, row, 1);
  m_dependents << line;
  return line;
}

QLineEdit* CNetPhoneNumbersPage::addNumberRow(const char* label, const QString& caption, const char* edit,
                                              int minimum, int maximum) {
  NetworkPageForm form(this);
  const int row = m_grid->rowCount();
  m_grid->addWidget(form.label(label, caption), row, 0);
  QLineEdit* line = form.numberEdit(edit, minimum, maximum);
  m_grid->addWidget(line, row, 1);
  m_dependents << line;
  return line;
}

void CNetPhoneNumbersPage::finish(const RecordTable& table) {
  m_grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 2);
  m_grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), m_grid->rowCount(), 1);
  bindRecord(table);
}

void CNetPhoneNumbersPage::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  if (nType != configType()) return;
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  if (holdsRecord() && nResult != 0) onStateChanged(m_enable->checkState());
}

void CNetPhoneNumbersPage::onStateChanged(int state) {
  for (QLineEdit* edit : m_dependents) edit->setEnabled(state == Qt::Checked);
}
