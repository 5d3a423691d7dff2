/*
 * Converts the quick-show form's box indexes and texts into the record and supplies the form's
 * captions and error texts. Both number fields are parsed into locals before the first write to
 * the record, so a refused form changes nothing in it.
 */
#include "LedShowFields.h"

#include <QCoreApplication>
#include <limits>

namespace LedShowFields {

namespace {

bool number(const QString& text, qlonglong low, qlonglong high, qlonglong* out) {
  const QString t = text.trimmed();
  if (t.isEmpty()) {
    *out = 0;
    return true;
  }
  // Parsing in 64 bits lets a value just past 32 bits, such as 2147483648, be read and then
  // refused by the range test instead of wrapping. *out is written on failure too, so it counts
  // only when true is returned.
  bool ok = false;
  *out = t.toLongLong(&ok);
  return ok && *out >= low && *out <= high;
}

}  // namespace

Error fill(plate::LPRLedShowConfig& record, int showTypeIndex, int lineIndex, const QString& interval,
           const QString& data) {
  qlonglong seconds = 0;
  qlonglong value = 0;
  if (!number(interval, 0, kMaxInterval, &seconds)) return Error::Interval;
  if (!number(data, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), &value))
    return Error::Data;
  // No selection is -1, which the record carries as 255.
  record.showType = uint8_t(showTypeIndex);
  record.lineNo = uint8_t(lineIndex + 1);
  record.interval = uint8_t(seconds);
  record.data = int32_t(value);
  return Error::None;
}

bool dataTexts(int showTypeIndex, QString* caption, QString* unit) {
  if (showTypeIndex == 0) {
    *caption = QCoreApplication::translate("LedShowFields", "Free parking");
    *unit = QCoreApplication::translate("LedShowFields", "ge");
  } else if (showTypeIndex == 1) {
    *caption = QCoreApplication::translate("LedShowFields", "Amount");
    *unit = QCoreApplication::translate("LedShowFields", "yuan");
  } else {
    return false;
  }
  return true;
}

QString errorText(Error error) {
  switch (error) {
    case Error::Interval: return QCoreApplication::translate("LedShowFields", "Interval must be 0 to 255");
    case Error::Data: return QCoreApplication::translate("LedShowFields", "Data must be a whole number");
    case Error::None: break;
  }
  return {};
}

}  // namespace LedShowFields
