// Reads a QR Code picture back with zbarimg, as a phone would read the screen.
// Tests skip with a message when the decoder is missing
// (scripts/install-deps.sh installs zbar-tools).
#pragma once

#include <QByteArray>
#include <QImage>

namespace qrread {
// Whether zbarimg can be found.
bool available();
// The bytes of the one symbol in the picture, without zbarimg's closing
// newline; empty when nothing was read or zbarimg is missing.
QByteArray decode(const QImage& image);
}  // namespace qrread
