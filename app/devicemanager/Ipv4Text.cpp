#include "Ipv4Text.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStringList>

namespace Ipv4Text {

namespace {
const QString kOctet = QStringLiteral("(25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)");
}  // namespace

QRegularExpressionValidator* validator(QObject* parent) {
  const QString partial = QStringLiteral("^(%1\\.){0,3}%1?$").arg(kOctet);
  return new QRegularExpressionValidator(QRegularExpression(partial), parent);
}

bool complete(const QString& text) {
  static const QRegularExpression whole(QStringLiteral("^(%1\\.){3}%1$").arg(kOctet));
  return whole.match(text).hasMatch();
}

uint32_t value(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('.'));
  uint32_t result = 0;
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    const uint32_t octet = i < parts.size() ? parts[i].trimmed().toUInt(&ok) : 0;
    result = (result << 8) | (ok ? (octet & 0xFF) : 0);
  }
  return result;
}

QString text(uint32_t value) {
  return QStringLiteral("%1.%2.%3.%4")
      .arg(value >> 24)
      .arg((value >> 16) & 0xFF)
      .arg((value >> 8) & 0xFF)
      .arg(value & 0xFF);
}

bool validMask(uint32_t mask) { return ((((mask - 1) ^ mask) >> 1) ^ mask) == 0xFFFFFFFFu; }

bool sameSubnet(uint32_t address, uint32_t gateway, uint32_t mask) {
  return (address & mask) == (gateway & mask);
}

}  // namespace Ipv4Text
