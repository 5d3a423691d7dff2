/*
 * Finds devices on the network by sending a WS-Discovery probe over UDP and gathering the distinct
 * endpoints that answer until the time-out passes or the capacity is reached. One socket sends and
 * receives, so answers come back to the port the probe left from. For a multicast target the probe
 * goes out on each chosen interface. It is sent a second time with the same message id, so an
 * answer to either copy is matched alike.
 */
#include "DiscoveryProbe.h"

#include <QNetworkInterface>
#include <QUdpSocket>
#include <QUuid>
#include <QVariant>
#include <algorithm>

#include "CamlexLog.h"
#include "Deadline.h"
#include "camlex/CamlexSdk.h"

namespace camlex {

namespace {

// The second probe goes out after this pause (or at a third of a shorter time-out).
constexpr int kRepeatAfterMs = 500;
// Multicast stays on the local network: one hop.
constexpr int kMulticastTtl = 1;

bool sendProbe(QUdpSocket& socket, const QHostAddress& address, uint16_t port, const QByteArray& probe,
               const std::vector<QNetworkInterface>& interfaces) {
  // No interfaces means a unicast target, or a multicast one for which none qualified; the
  // system's routing then picks the way out.
  if (interfaces.empty()) return socket.writeDatagram(probe, address, port) == probe.size();
  bool sent = false;
  for (const QNetworkInterface& iface : interfaces) {
    socket.setMulticastInterface(iface);
    // The write stands before the "or": the other way round, the first success would skip the
    // remaining interfaces.
    sent = socket.writeDatagram(probe, address, port) == probe.size() || sent;
  }
  return sent;
}

std::vector<QNetworkInterface> multicastInterfaces(const DiscoveryTarget& target,
                                                   const QHostAddress& address) {
  std::vector<QNetworkInterface> out;
  if (!address.isMulticast()) return out;
  for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
    const auto flags = iface.flags();
    if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning) ||
        !(flags & QNetworkInterface::CanMulticast))
      continue;
    for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
      const QHostAddress ip = entry.ip();
      if (ip.protocol() != QAbstractSocket::IPv4Protocol) continue;
      // By default loopback is left out, but naming its address selects it.
      const bool wanted = target.interfaceAddress.empty()
                              ? !ip.isLoopback()
                              : ip == QHostAddress(QString::fromStdString(target.interfaceAddress));
      if (wanted) {
        out.push_back(iface);
        // One matching address is enough; going on would list an interface with two IPv4 addresses
        // twice and send it two probes.
        break;
      }
    }
  }
  return out;
}

}  // namespace

int discoverDevices(const DiscoveryTarget& target, int timeoutMs, size_t capacity,
                    std::vector<DiscoveredDevice>& out) {
  out.clear();
  const QHostAddress address(QString::fromStdString(target.address));
  // The text must be a literal IPv4 address; a host name or an IPv6 address fails here, as nothing
  // is resolved.
  if (address.protocol() != QAbstractSocket::IPv4Protocol || target.port == 0) return CAMLEX_ERR_PARAM;
  const Deadline deadline = deadlineIn(timeoutMs);

  QUdpSocket socket;
  if (!socket.bind(QHostAddress::AnyIPv4, 0)) return CAMLEX_ERR_DEVICE_OFFLINE;
  socket.setSocketOption(QAbstractSocket::MulticastTtlOption, QVariant(kMulticastTtl));
  const std::vector<QNetworkInterface> interfaces = multicastInterfaces(target, address);

  const std::string messageId =
      "urn:uuid:" + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  const QByteArray probe = QByteArray::fromStdString(probeMessage(messageId));
  if (!sendProbe(socket, address, target.port, probe, interfaces)) {
    qCWarning(lcCamlex) << "discoverDevices: cannot send the probe:" << socket.errorString();
    return CAMLEX_ERR_DEVICE_OFFLINE;
  }
  // A time-out of 3000 ms repeats after 500 ms, one of 900 ms after 300 ms.
  Deadline repeatAt = deadlineIn(std::min(kRepeatAfterMs, timeoutMs / 3));
  bool repeated = false;

  QByteArray datagram;
  while (msUntil(deadline) > 0 && out.size() < capacity) {
    // Until the repeat is sent, the wait ends no later than repeatAt; afterwards it may last to
    // the deadline.
    const int wait = repeated ? msUntil(deadline) : std::min(msUntil(deadline), msUntil(repeatAt));
    const Deadline waitEnd = deadlineIn(wait);
    if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(wait)) {
      if (msUntil(waitEnd) > 0 && socket.error() != QAbstractSocket::SocketTimeoutError) {
        // A socket that fails at once would otherwise spin until the deadline.
        qCWarning(lcCamlex) << "discoverDevices: receiving failed:" << socket.errorString();
        break;
      }
      // Reached only when a wait ends without data, so arriving answers are read before the repeat
      // goes out. Its result is ignored because the first probe was already sent.
      if (!repeated && msUntil(repeatAt) == 0) {
        repeated = true;
        sendProbe(socket, address, target.port, probe, interfaces);
      }
      continue;
    }
    while (socket.hasPendingDatagrams() && out.size() < capacity) {
      const qint64 size = socket.pendingDatagramSize();
      // At least one byte, so that an empty datagram is still read and leaves the queue. An
      // oversized one is cut to the limit, which also removes it, and is then dropped by the size
      // check.
      datagram.resize(static_cast<qsizetype>(std::clamp<qint64>(size, 1, qint64(kMaxDatagramBytes))));
      const qint64 n = socket.readDatagram(datagram.data(), datagram.size());
      if (n <= 0 || size > qint64(kMaxDatagramBytes)) continue;
      std::vector<DiscoveredDevice> matches;
      if (readProbeMatches(std::string_view(datagram.constData(), size_t(n)), messageId, matches) != 0)
        continue;
      for (DiscoveredDevice& device : matches) {
        // A device may answer both probes, or through several interfaces; the endpoint identifies
        // it, and the first answer is kept.
        const bool known = std::any_of(
            out.begin(), out.end(), [&](const DiscoveredDevice& d) { return d.endpoint == device.endpoint; });
        // Capacity is checked again because one datagram can carry several matches.
        if (!known && out.size() < capacity) out.push_back(std::move(device));
      }
    }
  }
  // Finding nobody is still success, with out left empty.
  return 0;
}

}  // namespace camlex
