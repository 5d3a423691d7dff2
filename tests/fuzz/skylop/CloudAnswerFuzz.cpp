// The cloud client's answer readers fed arbitrary bytes: every result must be
// one the interface lists, and every text field of an update answer must end
// inside its field (zero-terminated) and be whole UTF-8 characters.
#include <QByteArray>
#include <QStringDecoder>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "skylop/CloudAnswer.h"

namespace {

bool knownAccountResult(int r) {
  switch (r) {
    case JORIX_CLOUD_OK:
    case JORIX_CLOUD_ERR_BAD_ANSWER:
    case JORIX_CLOUD_ERR_NO_ACCOUNT:
    case JORIX_CLOUD_ERR_PASSWORD:
    case JORIX_CLOUD_ERR_DEVICE_TAKEN:
    case JORIX_CLOUD_ERR_DEVICE_UNKNOWN:
    case JORIX_CLOUD_ERR_REFUSED: return true;
    default: return false;
  }
}

template <size_t N>
void checkText(const char (&field)[N]) {
  const size_t length = strnlen(field, N);
  if (length == N) abort();  // not terminated inside its field
  QStringDecoder decoder(QStringDecoder::Utf8);
  (void)decoder.decode(QByteArrayView(field, static_cast<qsizetype>(length)));
  if (decoder.hasError()) abort();  // cut inside a character
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  if (!knownAccountResult(skylop::CloudAnswer::account(body))) abort();

  const auto reply = std::make_unique<JorixUpdateReply>();
  const int r = skylop::CloudAnswer::update(body, *reply);
  if (!knownAccountResult(r)) abort();
  if (r == JORIX_CLOUD_OK) {
    if (reply->result != 0 && reply->result != 1) abort();
    checkText(reply->version);
    checkText(reply->name);
    checkText(reply->description);
    checkText(reply->url);
    checkText(reply->checksum);
    checkText(reply->notes);
  } else {
    const auto* bytes = reinterpret_cast<const unsigned char*>(reply.get());
    for (size_t i = 0; i < sizeof(JorixUpdateReply); ++i)
      if (bytes[i] != 0) abort();  // a refused answer leaves nothing behind
  }
  return 0;
}
