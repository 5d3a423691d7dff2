/*
 * Supplies the switch and number rows that the phone tabs share, as fields for their tables and as
 * widgets. The derived constructor adds its own rows and then calls finish.
 */
#include "network/CNetPhoneNumbersPage.h"

namespace {
constexpr const char* kNumberEdits[] = {"lineEditPhoneNum1", "lineEditPhoneNum2", "lineEditPhoneNum3"};
constexpr const char* kNumberLabels[] = {"labelPhoneNum1", "labelPhoneNum2", "labelPhoneNum3"};
}  // namespace

QVector<BoundField> CNetPhoneNumbersPage::numberFields() {
  QVector<BoundField> fields = {BoundField::onOff("checkBoxEnable", kEnable, 1)};
  // The third number ends at byte 48, so a tab's own fields start at 49 or later.
  for (int i = 0; i < kNumberCount; ++i)
    fields << BoundField::text(kNumberEdits[i], kNumbers + i * kNumberWidth, kNumberWidth).fullWidth();
  return fields;
}

CNetPhoneNumbersPage::CNetPhoneNumbersPage(int type, int size, QWidget* parent)
    : CNetSwitchedPage(type, size, "checkBoxEnable", parent) {
  const char* captions[] = {QT_TR_NOOP("PhoneNum1"), QT_TR_NOOP("PhoneNum2"), QT_TR_NOOP("PhoneNum3")};
  for (int i = 0; i < kNumberCount; ++i)
    addTextRow(kNumberLabels[i], tr(captions[i]), kNumberEdits[i], kNumberWidth);
}
