#include "alarm/AlarmPageForm.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "binding/ConfigRecordBinder.h"

namespace AlarmPageForm {

QLabel* label(QWidget* page, const char* name, const QString& text) {
  auto* l = new QLabel(text, page);
  l->setObjectName(QLatin1String(name));
  return l;
}

void restyle(QAbstractButton* button, const char* name) {
  button->setObjectName(QStringLiteral("WhiteToolButton"));
  button->setProperty(ConfigRecordBinder::kFormNameProperty, QLatin1String(name));
}

QString formName(const QWidget* widget) {
  const QVariant kept = widget->property(ConfigRecordBinder::kFormNameProperty);
  return kept.isValid() ? kept.toString() : widget->objectName();
}

QVector<QAbstractButton*> addButtons(QWidget* page, QGridLayout* grid, int row, int columns,
                                     const char* const (&names)[3], bool push, int buttonHeight) {
  const char* const texts[] = {QT_TRANSLATE_NOOP("AlarmPageForm", "Apply"),
                               QT_TRANSLATE_NOOP("AlarmPageForm", "OK"),
                               QT_TRANSLATE_NOOP("AlarmPageForm", "Cancel")};
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QVector<QAbstractButton*> made;
  for (int i = 0; i < 3; ++i) {
    QAbstractButton* b = push ? static_cast<QAbstractButton*>(new QPushButton(page))
                              : static_cast<QAbstractButton*>(new QToolButton(page));
    b->setText(QCoreApplication::translate("AlarmPageForm", texts[i]));
    b->setMinimumSize(kButtonWidth, buttonHeight);
    restyle(b, names[i]);
    buttons->addWidget(b);
    made.append(b);
  }
  grid->addLayout(buttons, row, 0, 1, columns);
  return made;
}

void enableChildren(QWidget* page, bool on, std::initializer_list<const char*> spared) {
  for (QWidget* child : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child->isWindow()) continue;
    const QString name = formName(child);
    bool keep = false;
    for (const char* s : spared) keep = keep || name == QLatin1String(s);
    if (!keep) child->setEnabled(on);
  }
}

}  // namespace AlarmPageForm
