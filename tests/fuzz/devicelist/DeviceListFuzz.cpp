// A device-list file read back from arbitrary bytes: either a clear refusal
// or devices whose numbers parsed and whose texts are bounded by the input.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "devicemanager/DeviceListImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray xml(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QString error;
  const auto entries = DeviceListImport::parse(xml, &error);
  if (!entries) {
    if (error.isEmpty()) abort();
    return 0;
  }
  for (const DeviceListImport::Entry& e : *entries) {
    if (e.name.size() > qsizetype(size) || e.address.size() > qsizetype(size)) abort();
    if (e.password.toUtf8().size() >= 64) abort();
  }
  return 0;
}
