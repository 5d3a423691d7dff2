#include "network/CNetSwitchedPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "binding/ConfigRecordBinder.h"
#include "network/NetworkPageForm.h"

namespace {
constexpr int kEditMaximumWidth = 150;
}  // namespace

CNetSwitchedPage::CNetSwitchedPage(int type, int size, const char* checkName, QWidget* parent)
    : CConfigPageBase(parent) {
  initConfigBuffer(type, &m_record, size);
  NetworkPageForm form(this);
  m_grid = form.grid();
  m_enable = form.named(new QCheckBox(tr("Enable"), this), checkName);
  m_grid->addWidget(m_enable, 0, 0);
}

QWidget* CNetSwitchedPage::addRow(const char* label, const QString& caption, QWidget* editor) {
  const int row = m_grid->rowCount();
  m_grid->addWidget(NetworkPageForm(this).label(label, caption), row, 0);
  editor->setMaximumWidth(kEditMaximumWidth);
  m_grid->addWidget(editor, row, 1);
  return editor;
}

QLineEdit* CNetSwitchedPage::addTextRow(const char* label, const QString& caption, const char* edit,
                                        int maxLength) {
  auto* line = NetworkPageForm(this).named(new QLineEdit(this), edit);
  line->setMaxLength(maxLength);
  addRow(label, caption, line);
  return line;
}

QLineEdit* CNetSwitchedPage::addNumberRow(const char* label, const QString& caption, const char* edit,
                                          int minimum, int maximum) {
  QLineEdit* line = NetworkPageForm(this).numberEdit(edit, minimum, maximum);
  addRow(label, caption, line);
  return line;
}

void CNetSwitchedPage::finish(const RecordTable& table) {
  // The stretch right of every column a tab filled (its tips too).
  m_grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1,
                  std::max(m_grid->columnCount(), 2));
  m_grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), m_grid->rowCount(),
                  1);
  bindRecord(table);
}

bool CNetSwitchedPage::storeForm() {
  if (!binder() || !holdsRecord()) return false;
  const ConfigRecordBinder::Problem problem = binder()->store();
  if (problem.ok()) return true;
  reportProblem(problem.widget, problem.message);
  return false;
}
