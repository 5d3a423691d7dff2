// The stored-password encodings on arbitrary texts and buffer sizes: a text
// that does not decode, or a password that does not fit, leaves the output
// exactly as it was; whatever decodes is a zero-terminated password that
// encodes and decodes to itself; every password encodes to upper-case hex of
// the documented length that decodes back to it.
//
// Input: byte 0 picks the output buffer's size (0-159 bytes); the rest is the
// text, used both as a stored form to decode and as a password to encode.
#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kelmconf/PasswordCodec.h"
#include "kelmconf/SecuritySettings.h"

namespace {

constexpr size_t kSizeSteps = 160;
constexpr uint8_t kCanary = 0xA5;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "password fuzz: %s\n", what);
  std::abort();
}

using Encode = bool (*)(const char*, char*, size_t);
using Decode = bool (*)(const char*, char*, size_t);

bool encodeDevice(const char* t, char* o, size_t n) { return encryptPasswordHex(t, o, n, true); }
bool encodeAlternate(const char* t, char* o, size_t n) { return encryptPasswordHex(t, o, n, false); }
bool decodeDevice(const char* h, char* o, size_t n) { return decryptPasswordHex(h, o, n, true); }
bool decodeAlternate(const char* h, char* o, size_t n) { return decryptPasswordHex(h, o, n, false); }

struct Codec {
  Encode encode;
  Decode decode;
};
const Codec kCodecs[] = {{encodeDevice, decodeDevice},
                         {encodeAlternate, decodeAlternate},
                         {blowfishEncryptHex, blowfishDecryptHex}};

// A heap buffer of exactly `size` bytes (so ASan sees a write past it),
// filled with a canary.
std::vector<char> canaryBuffer(size_t size) { return std::vector<char>(size, static_cast<char>(kCanary)); }

bool untouched(const std::vector<char>& out) {
  for (char c : out) {
    if (static_cast<uint8_t>(c) != kCanary) return false;
  }
  return true;
}

// Length of the zero-terminated text in out, or -1 when there is no zero.
long terminatedLength(const std::vector<char>& out) {
  const void* zero = std::memchr(out.data(), 0, out.size());
  return zero ? static_cast<const char*>(zero) - out.data() : -1;
}

bool isUpperHex(const char* s, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const char c = s[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

// Encodes the password into a buffer of `size` bytes and checks the result.
void checkEncode(const Codec& codec, const QByteArray& password, size_t size) {
  const size_t needed = storedPasswordHexLength(static_cast<size_t>(password.size())) + 1;
  std::vector<char> out = canaryBuffer(size);
  const bool ok = codec.encode(password.constData(), out.empty() ? nullptr : out.data(), out.size());
  if (!ok) {
    if (size >= needed) fail("an encoding that fits was refused");
    if (!untouched(out)) fail("a refused encoding wrote to the output");
    return;
  }
  if (size < needed) fail("an encoding was accepted into a buffer too small for it");
  if (terminatedLength(out) != long(needed - 1) || !isUpperHex(out.data(), needed - 1))
    fail("the stored form is not upper-case hex of the documented length");
  std::vector<char> back = canaryBuffer(static_cast<size_t>(password.size()) + 1);
  if (!codec.decode(out.data(), back.data(), back.size())) fail("a stored form does not decode");
  if (QByteArray(back.data()) != password) fail("a password does not survive encoding");
}

// Decodes the text into a buffer of `size` bytes and checks the result.
void checkDecode(const Codec& codec, const QByteArray& text, size_t size) {
  std::vector<char> out = canaryBuffer(size);
  const bool ok = codec.decode(text.constData(), out.empty() ? nullptr : out.data(), out.size());
  if (!ok) {
    if (!untouched(out)) fail("a refused decoding wrote to the output");
    return;
  }
  const long length = terminatedLength(out);
  if (length < 0) fail("a decoded password is not zero-terminated in its buffer");
  const QByteArray password(out.data(), static_cast<qsizetype>(length));
  // What decoded must come back through its own stored form.
  std::vector<char> stored = canaryBuffer(storedPasswordHexLength(password.size()) + 1);
  if (!codec.encode(password.constData(), stored.data(), stored.size()))
    fail("a decoded password does not encode");
  std::vector<char> again = canaryBuffer(size);
  if (!codec.decode(stored.data(), again.data(), again.size()) || std::strcmp(again.data(), out.data()) != 0)
    fail("a decoded password does not survive encoding");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Default keys, never read from a file next to the program.
  SecuritySettings::set(SecuritySettingsValues{});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t outSize = data[0] % kSizeSteps;
  // The routines take zero-terminated texts: the text is the input up to its
  // first zero.
  const QByteArray text(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  const QByteArray cut(text.constData(), static_cast<qsizetype>(std::strlen(text.constData())));
  for (const Codec& codec : kCodecs) {
    checkDecode(codec, cut, outSize);
    checkEncode(codec, cut, outSize);
  }
  return 0;
}
