// A QR-code record of the password retrieval from arbitrary bytes (the
// device's module count in the first four, then its code text): a picture
// only for a symbol size, and never a read past the record.
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "devicemanager/tools/RetrieveQrCode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < sizeof(int32_t)) return 0;
  int32_t modules = 0;
  std::memcpy(&modules, data, sizeof modules);
  // The code exactly as long as the input, unterminated: ASan sees any overread.
  std::vector<char> code(data + sizeof modules, data + size);
  const QImage picture = RetrieveQrCode::picture(modules, code.data(), code.size());
  if (picture.isNull() != !RetrieveQrCode::validSize(modules)) abort();
  if (!picture.isNull() && picture.width() != 3 * modules + 6) abort();
  return 0;
}
