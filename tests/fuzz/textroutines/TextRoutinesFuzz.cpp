// The text routines on arbitrary bytes: field copies stay inside their field,
// are always zero-terminated and never split a character; reads of a field
// without a terminator stop at its end; the character routines never read
// past a text's terminating zero and agree with each other.
//
// Input: byte 0 picks a field size (0-127 bytes); the rest is the text.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/util/TextRoutines.h"

namespace {

constexpr size_t kSizeSteps = 128;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "text routines fuzz: %s\n", what);
  std::abort();
}

// Length of the well-formed UTF-8 character at p (at most `left` bytes), or 0
// for a byte that does not start one (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF).
size_t wellFormedLength(const uint8_t* p, size_t left) {
  const uint8_t b = p[0];
  if (b < 0x80) return 1;
  size_t n = 0;
  uint8_t lo = 0x80, hi = 0xBF;  // range of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (n > left || p[1] < lo || p[1] > hi) return 0;
  for (size_t i = 2; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
  }
  return n;
}

bool wellFormed(const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n;) {
    const size_t len = wellFormedLength(p + i, n - i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

// A heap copy of exactly n bytes, so ASan sees a read past them.
std::vector<uint8_t> exactCopy(const uint8_t* p, size_t n) { return std::vector<uint8_t>(p, p + n); }

void checkFieldCopy(const uint8_t* text, size_t length, size_t size) {
  std::vector<char> field(size, 'x');
  const std::vector<uint8_t> in = exactCopy(text, length);
  const size_t n = copyUtf8ToField(reinterpret_cast<const char*>(in.data()), in.size(),
                                   field.empty() ? nullptr : field.data(), field.size());
  if (size == 0) {
    if (n != 0) fail("a copy into no field reported bytes");
    return;
  }
  if (n >= size || n > length) fail("a field copy reported more than fits");
  if (n > 0 && std::memcmp(field.data(), in.data(), n) != 0) fail("a field copy is not the text's start");
  for (size_t i = n; i < size; ++i) {
    if (field[i] != 0) fail("a field copy left its rest unzeroed");
  }
  // A well-formed character that starts inside the copy ends inside it.
  for (size_t i = 0; i < n;) {
    const size_t len = wellFormedLength(in.data() + i, length - i);
    if (len > 1 && i + len > n) fail("a field copy split a character");
    i += len ? len : 1;
  }
  // Reading the field back sees exactly the copy.
  if (fieldBytes(field.data(), field.size()) != QByteArray(field.data(), static_cast<qsizetype>(n)))
    fail("a field does not read back as copied");
}

void checkFieldRead(const uint8_t* text, size_t length) {
  // A field full to its last byte, without a terminator.
  const std::vector<uint8_t> field = exactCopy(text, length);
  const QByteArray bytes = fieldBytes(reinterpret_cast<const char*>(field.data()), field.size());
  if (static_cast<size_t>(bytes.size()) > length) fail("a field read ran past the field");
  fieldText(reinterpret_cast<const char*>(field.data()), field.size());
}

void checkCharacters(const std::vector<uint8_t>& zeroTerminated) {
  for (size_t i = 0; zeroTerminated[i] != 0; ++i) {
    uint16_t code = 0;
    const int n = utf8DecodeChar(&code, zeroTerminated.data() + i);
    if (!(n == 8 || (n >= 1 && n <= 6))) fail("a character decoded to an impossible length");
    if (n != 8 && i + static_cast<size_t>(n) > zeroTerminated.size() - 1)
      fail("a character was decoded from bytes past the text's end");
    if (n == 1 || n == 8 || code == 0) continue;
    uint8_t encoded[4] = {};
    const int m = utf8EncodeChar(encoded, code);
    uint16_t again = 0;
    if (m < 1 || m > 3 || utf8DecodeChar(&again, encoded) != m || again != code)
      fail("a decoded code does not encode and decode to itself");
  }
}

void checkLocalCopy(const std::vector<uint8_t>& zeroTerminated, size_t size) {
  std::vector<char> out(size, 'x');
  const size_t n = utf8ToLocal(reinterpret_cast<const char*>(zeroTerminated.data()),
                               out.empty() ? nullptr : out.data(), out.size());
  if (size == 0) {
    if (n != 0) fail("a local copy into no buffer reported bytes");
    return;
  }
  if (n >= size || out[n] != 0) fail("a local copy is not terminated inside its buffer");
  if (!wellFormed(reinterpret_cast<const uint8_t*>(out.data()), n))
    fail("a local copy holds bytes that are not whole characters");
  localToUtf8String(out.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t fieldSize = data[0] % kSizeSteps;
  const uint8_t* text = data + 1;
  const size_t length = size - 1;

  checkFieldCopy(text, length, fieldSize);
  checkFieldRead(text, length);

  std::vector<uint8_t> zeroTerminated(text, text + length);
  zeroTerminated.push_back(0);
  checkCharacters(zeroTerminated);
  checkLocalCopy(zeroTerminated, fieldSize);

  QString host, port;
  splitHostPort(QString::fromUtf8(reinterpret_cast<const char*>(text), static_cast<qsizetype>(length)), host,
                port);
  return 0;
}
