/*
 * Creates labels, grids and the Apply row with their object names set, giving the setting forms
 * one common route from the button to onBtnApply.
 */
#include "SettingForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include "PlateSettingWidget.h"

namespace SettingForm {

QLabel* label(const char* name, const QString& text, QWidget* parent) {
  auto* l = named<QLabel>(name, parent);
  l->setText(text);
  return l;
}

QGridLayout* grid(QWidget* owner, const char* name, int spacing, int margins) {
  auto* g = new QGridLayout(owner);
  g->setObjectName(QLatin1String(name));
  g->setSpacing(spacing);
  g->setContentsMargins(margins, margins, margins, margins);
  return g;
}

QGridLayout* applyRow(PlateSettingWidget* owner) {
  // The row has no parent yet: the caller must add it to its own layout, which then owns it. The
  // button already belongs to owner.
  auto* row = new QGridLayout;
  row->setObjectName(QStringLiteral("gridLayout"));
  row->setSpacing(6);
  auto* apply = named<QToolButton>("toolButtonApply", owner);
  apply->setText(QObject::tr("Apply"));
  apply->setMinimumSize(75, 25);
  QObject::connect(apply, &QToolButton::clicked, owner, &PlateSettingWidget::onBtnApply);
  row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
  row->addWidget(apply, 0, 1);
  row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
  return row;
}

}  // namespace SettingForm
