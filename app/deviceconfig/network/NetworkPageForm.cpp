#include "network/NetworkPageForm.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int kEditMaximumWidth = 150;
}

void NetworkPageForm::setName(QWidget* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
}

QLabel* NetworkPageForm::label(const char* name, const QString& text) const {
  return named(new QLabel(text, m_page), name);
}

QGridLayout* NetworkPageForm::grid() const {
  auto* grid = new QGridLayout(m_page);
  grid->setSpacing(6);
  grid->setVerticalSpacing(15);
  grid->setContentsMargins(40, 40, 9, 9);
  return grid;
}

QLineEdit* NetworkPageForm::numberEdit(const char* name, int minimum, int maximum) const {
  auto* edit = named(new QLineEdit(m_page), name);
  edit->setValidator(new QIntValidator(minimum, maximum, edit));
  edit->setMaximumWidth(kEditMaximumWidth);
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  return edit;
}
