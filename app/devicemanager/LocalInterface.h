// This PC's network interface that the address-change dialogs start from:
// the first interface that is up, is not a loopback and has an IPv4 address
// (Linux lists "lo" first). The source of interfaces is replaceable so
// tests describe the PC they need. Any thread may call pick; setSource only
// while no dialog asks (tests).
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace LocalInterface {

struct Address {
  QString ip;
  QString netmask;
};

struct Interface {
  QString name;
  QString mac;
  bool up = false;
  bool loopback = false;
  QList<Address> ipv4;
};

struct Choice {
  QString mac;
  QString ip;
  QString netmask;
};

using Source = std::function<QList<Interface>()>;

// The chosen interface's MAC, and its last IPv4 address with its mask.
std::optional<Choice> pick(const QList<Interface>& interfaces);
// pick over the current source.
std::optional<Choice> current();
// An empty source restores the system's interfaces.
void setSource(Source source);

}  // namespace LocalInterface
