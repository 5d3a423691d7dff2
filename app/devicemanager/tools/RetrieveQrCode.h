// The QR codes a device hands out while its password is being reset come as a
// module count and a text: "0x" and hexadecimal digits, every eight digits one
// 32-bit word written most significant byte first, the words in little-endian
// order; module n is bit (n mod 32) of word (n div 32), 1 dark. This turns such
// a record into a picture: 3 pixels per module step, each module a 4 x 4
// square, a 3-pixel margin, (3 x size + 6) pixels per side.
// The record comes from the device: a size that is no QR symbol size gives no
// picture, and modules the text does not reach are light.
#pragma once

#include <QByteArray>
#include <QImage>
#include <cstddef>

namespace RetrieveQrCode {
// Modules per side of the smallest and the largest QR symbol.
constexpr int kMinSize = 21;
constexpr int kMaxSize = 177;
constexpr int kModuleStep = 3;
constexpr int kModuleSquare = 4;
constexpr int kMargin = 3;

// 21, 25, ... 177 modules per side.
bool validSize(int size);
// The module stream: byte k of the text's hexadecimal pairs stored at
// 4 (k div 4) + 3 - k mod 4. Reads at most length characters, stops at the
// first zero; a lone last digit or any non-hexadecimal pair ends the stream.
QByteArray moduleStream(const char* code, size_t length);
// Bit row x size + column of the stream (false past its end).
bool isDark(const QByteArray& stream, int size, int row, int column);
// The picture of the record, or a null image for a size that is no symbol.
QImage picture(int size, const char* code, size_t length);
}  // namespace RetrieveQrCode
