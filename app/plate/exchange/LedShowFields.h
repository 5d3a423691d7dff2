// The LED quick-show record from its form fields, shared by the live panel
// and the quick-show form. The interval is one byte on the wire and the
// number a signed 32-bit value: text outside those ranges is refused rather
// than cut (300 seconds must not become 44). An empty field counts as 0.
#pragma once

#include <QString>

#include "PlateRecords.h"

namespace LedShowFields {

enum class Error { None, Interval, Data };

constexpr int kMaxInterval = 255;

// Fills record from the boxes' indexes and the two texts; on an error the
// record is left as it was.
Error fill(plate::LPRLedShowConfig& record, int showTypeIndex, int lineIndex, const QString& interval,
           const QString& data);
// The data field's caption and unit for a show type ("Free parking", "ge";
// "Amount", "yuan"); false, nothing set, for any other index.
bool dataTexts(int showTypeIndex, QString* caption, QString* unit);
// The toast for an error (empty for None).
QString errorText(Error error);

}  // namespace LedShowFields
