#include "ReplyText.h"

#include <cstring>

#include "KestoLastError.h"
#include "VornetLog.h"
#include "vornet/KestoCodes.h"

namespace vornet {

int deliverReplyText(const std::vector<uint8_t>& text, char* buffer, uint32_t size, uint32_t* sizeOut) {
  if (size) buffer[0] = 0;
  size_t length = text.size();
  while (length > 0 && text[length - 1] == 0) --length;
  if (std::memchr(text.data(), 0, length)) {
    qCWarning(lcVornet) << "a reply text with a zero byte inside refused";
    if (sizeOut) *sizeOut = 0;
    return failWith(KESTO_ERR_PROTOCOL);
  }
  if (size == 0 || length > size - 1) {
    if (sizeOut) *sizeOut = uint32_t(length + 1);
    qCDebug(lcVornet) << "reply text of" << length << "bytes does not fit a buffer of" << size;
    return failWith(KESTO_ERR_PARAM);
  }
  if (length) std::memcpy(buffer, text.data(), length);
  buffer[length] = 0;
  if (sizeOut) *sizeOut = uint32_t(length);
  setLastError(KESTO_OK);
  return 1;
}

}  // namespace vornet
