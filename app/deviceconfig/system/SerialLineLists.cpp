#include "system/SerialLineLists.h"

#include <QComboBox>
#include <QCoreApplication>

namespace SerialLineLists {

void fill(const Combos& c, const char* context) {
  for (int baud : kBaudRates) c.baudRate->addItem(QString::number(baud), baud);
  for (int bits = 5; bits <= 8; ++bits) c.dataBits->addItem(QString::number(bits), bits);
  for (int bits = 1; bits <= 2; ++bits) c.stopBits->addItem(QString::number(bits), bits);
  static const char* const kParity[] = {
      QT_TRANSLATE_NOOP("CPTZConfig", "None"), QT_TRANSLATE_NOOP("CPTZConfig", "Odd"),
      QT_TRANSLATE_NOOP("CPTZConfig", "Even"), QT_TRANSLATE_NOOP("CPTZConfig", "Mark"),
      QT_TRANSLATE_NOOP("CPTZConfig", "Space")};
  for (int i = 0; i < int(std::size(kParity)); ++i)
    c.parity->addItem(QCoreApplication::translate(context, kParity[i]), i);
}

QVector<BoundField> fields(const char* baudRate, const char* dataBits, const char* stopBits,
                           const char* parity, int dataBitsAt) {
  return {
      BoundField::combo(dataBits, dataBitsAt, true),
      BoundField::combo(stopBits, dataBitsAt + 4, true),
      BoundField::combo(parity, dataBitsAt + 8, true),
      BoundField::combo(baudRate, dataBitsAt + 12, true),
  };
}

}  // namespace SerialLineLists
