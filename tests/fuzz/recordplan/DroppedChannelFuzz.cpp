// The text of a record channel dropped on the plan's scroll area: any bytes
// are either refused or give a device id above 0 and a channel of 0 or more
// that print back as the text's own numbers.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "settings/recordplan/CScrollArea.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
  int device = -7;
  int channel = -7;
  if (!CScrollArea::parseChannel(text, &device, &channel)) {
    if (device != -7 || channel != -7) abort();
    return 0;
  }
  if (device <= 0 || channel < 0) abort();
  const QList<QByteArray> parts = text.split('_');
  if (parts.size() != 2 || parts[0].toInt() != device || parts[1].toInt() != channel) abort();
  return 0;
}
