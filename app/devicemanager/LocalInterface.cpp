#include "LocalInterface.h"

#include <QNetworkInterface>

namespace LocalInterface {

namespace {

QList<Interface> systemInterfaces() {
  QList<Interface> out;
  for (const QNetworkInterface& net : QNetworkInterface::allInterfaces()) {
    Interface entry;
    entry.name = net.name();
    entry.mac = net.hardwareAddress();
    entry.up = net.flags().testFlag(QNetworkInterface::IsUp);
    entry.loopback = net.flags().testFlag(QNetworkInterface::IsLoopBack);
    for (const QNetworkAddressEntry& address : net.addressEntries())
      if (address.ip().protocol() == QAbstractSocket::IPv4Protocol && !address.ip().isNull())
        entry.ipv4 << Address{address.ip().toString(), address.netmask().toString()};
    out << entry;
  }
  return out;
}

Source& source() {
  static Source s;
  return s;
}

}  // namespace

std::optional<Choice> pick(const QList<Interface>& interfaces) {
  for (const Interface& net : interfaces) {
    if (!net.up || net.loopback || net.ipv4.isEmpty()) continue;
    return Choice{net.mac, net.ipv4.last().ip, net.ipv4.last().netmask};
  }
  return std::nullopt;
}

std::optional<Choice> current() { return pick(source() ? source()() : systemInterfaces()); }

void setSource(Source s) { source() = std::move(s); }

}  // namespace LocalInterface
