// Dotted IPv4 texts of the address-change dialogs: the validator of a typed
// address, parsing into a 32-bit value (first octet most significant;
// octets that do not parse count as 0), and the checks a new address must
// pass: a mask is one unbroken run of set bits from the top (0.0.0.0 fails),
// and the gateway lies in the address's subnet. Plain functions; any thread.
#pragma once

#include <QString>
#include <cstdint>

class QRegularExpressionValidator;
class QObject;

namespace Ipv4Text {

// A validator accepting up to four dot-separated octets 0-255 as typed.
QRegularExpressionValidator* validator(QObject* parent);
// True only for four dot-separated decimal numbers, each 0-255.
bool complete(const QString& text);
uint32_t value(const QString& text);
QString text(uint32_t value);
bool validMask(uint32_t mask);
bool sameSubnet(uint32_t address, uint32_t gateway, uint32_t mask);

}  // namespace Ipv4Text
