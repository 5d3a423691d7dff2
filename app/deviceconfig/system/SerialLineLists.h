// The line parameters of a serial port as the PTZ and serial port pages
// show them: baud rate, data bits, stop bits and parity, four combo boxes
// with fixed items whose data is the record's value, bound to four
// consecutive int32 words (data bits, stop bits, parity, baud rate). A
// stored value no item has selects none and is kept until the
// operator picks one. GUI thread only.
#pragma once

#include <QVector>

#include "binding/RecordTable.h"

class QComboBox;

namespace SerialLineLists {

constexpr int kBaudRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

struct Combos {
  QComboBox* baudRate;
  QComboBox* dataBits;
  QComboBox* stopBits;
  QComboBox* parity;
};

// Adds the fixed items; parity names are translated in context.
void fill(const Combos& combos, const char* context);

// The four fields, the data bits word at dataBitsAt and the other three
// after it.
QVector<BoundField> fields(const char* baudRate, const char* dataBits, const char* stopBits,
                           const char* parity, int dataBitsAt);

}  // namespace SerialLineLists
