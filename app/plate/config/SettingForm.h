// Small builders for the plate setting forms: named widgets and the centred
// Apply row that every tab ends with.
#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QWidget;
class PlateSettingWidget;

namespace SettingForm {

template <typename W>
W* named(const char* name, QWidget* parent) {
  auto* w = new W(parent);
  w->setObjectName(QLatin1String(name));
  return w;
}

QLabel* label(const char* name, const QString& text, QWidget* parent);
// The widget's outer grid with its spacing and margins.
QGridLayout* grid(QWidget* owner, const char* name, int spacing, int margins);
// "gridLayout": the Apply button (75 x 25 at least) between two spacers,
// connected to the owner's Apply.
QGridLayout* applyRow(PlateSettingWidget* owner);

}  // namespace SettingForm
