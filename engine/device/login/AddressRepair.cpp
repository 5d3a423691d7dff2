#include "device/login/AddressRepair.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>

#include "core/util/Pinger.h"
#include "device/ISocketInterFace.h"
#include "device/login/LoginDeviceDirectory.h"
#include "device/login/LoginLog.h"
#include "device/login/WorkerStop.h"
#include "kelmconf/SecuritySettings.h"

namespace {
// The address change always goes through the device-SDK connection for LAN
// search entries.
constexpr int kSdkVendor = 0;
// The flag word of every change request.
constexpr int32_t kChangeFlag = 1;
// A device's address counts as taken twice when more LAN answers carry it.
constexpr int kSharedAddressCount = 1;

QByteArray fieldOf(const char* field, size_t size) { return QByteArray(field, int(strnlen(field, size))); }

template <size_t N>
QByteArray fieldOf(const char (&field)[N]) {
  return fieldOf(field, N);
}

template <size_t N>
void setField(char (&field)[N], const QByteArray& value) {
  std::memset(field, 0, N);
  std::memcpy(field, value.constData(), std::min<size_t>(size_t(value.size()), N - 1));
}

// The four octets of a dotted IPv4 address; false for anything else.
bool octets(const QByteArray& address, int out[4]) {
  in_addr parsed{};
  if (inet_pton(AF_INET, address.constData(), &parsed) != 1) return false;
  const uint32_t v = ntohl(parsed.s_addr);
  for (int i = 0; i < 4; ++i) out[i] = int((v >> (24 - 8 * i)) & 0xff);
  return true;
}

QByteArray hostOf(const int o[4], int host) {
  return QByteArray::number(o[0]) + '.' + QByteArray::number(o[1]) + '.' + QByteArray::number(o[2]) + '.' +
         QByteArray::number(host);
}
}  // namespace

AddressRepair::AddressRepair(LoginDeviceDirectory* directory, ConnectionLookup connections,
                             const WorkerStop& stop)
    : m_directory(directory),
      m_connections(std::move(connections)),
      m_stop(stop),
      m_network(std::make_shared<SystemPcNetwork>()) {}

void AddressRepair::setNetwork(std::shared_ptr<IPcNetwork> network) {
  std::atomic_store(&m_network, network ? std::move(network) : std::make_shared<SystemPcNetwork>());
}

std::shared_ptr<IPcNetwork> AddressRepair::network() const { return std::atomic_load(&m_network); }

QByteArray AddressRepair::lanKey(const Kelm_LanDeviceInfo& record) {
  return fieldOf(record.SerialNo) + '_' + fieldOf(record.MAC);
}

void AddressRepair::fillHostMac(LanAddressConfig* request) const {
  const PcNetworkData pc = network()->firstInterfaceUp();
  if (pc.interfaceUp) setField(request->HostMAC, pc.mac);
  request->Flag = kChangeFlag;
}

QByteArray AddressRepair::freeRepairAddress(const QByteArray& pcAddress) {
  int o[4];
  if (!octets(pcAddress, o)) return {};
  for (int host = kFirstRepairHost; host <= kLastHost && !m_stop.requested(); ++host) {
    if (host == o[3]) continue;
    const QByteArray candidate = hostOf(o, host);
    if (pingHost(candidate.constData(), kPingMs)) continue;
    Kelm_LanDeviceInfo probe = Kelm_DefaultLanDeviceInfo();
    setField(probe.IPAddress, candidate);
    if (m_directory->lanAddressUseCount(probe) == 0) return candidate;
  }
  return {};
}

AddressRepair::Outcome AddressRepair::beforeLogin(const Kelm_DeviceInfo& device, bool switchOn) {
  if (!m_directory) return Outcome::Attempt;
  const QByteArray key = fieldOf(device.CloudID) + '_' + fieldOf(device.MAC);
  Kelm_LanDeviceInfo lan = Kelm_DefaultLanDeviceInfo();
  const bool found = m_directory->lanDevice(key, &lan);
  qCDebug(lcLogin) << "###################m_bAutoModifyDeviceIP" << switchOn << "nIsFinded" << found;
  if (!switchOn) return Outcome::Attempt;

  const QByteArray address = fieldOf(device.Address);
  Kelm_LanDeviceInfo mine = Kelm_DefaultLanDeviceInfo();
  setField(mine.IPAddress, address);
  mine.TCPPort = device.Port;
  const int count = m_directory->lanAddressUseCount(mine);
  const bool reachable = pingHost(address.constData(), kPingMs);
  if (address.isEmpty() || !(count > kSharedAddressCount || (!reachable && found))) return Outcome::Attempt;
  qCDebug(lcLogin).noquote()
      << QStringLiteral(
             "#######################Ping IP:%1 ,MAC: %2 timeout or error nAddrCount = %3 "
             "ping Result = %4")
             .arg(QString::fromLatin1(fieldOf(lan.IPAddress)), QString::fromLatin1(fieldOf(lan.MAC)))
             .arg(count)
             .arg(reachable ? 1 : 0);
  if (!found || fieldOf(lan.MAC).isEmpty()) return Outcome::Defer;

  const PcNetworkData pc = network()->firstInterfaceUp();
  if (!pc.interfaceUp) return Outcome::Attempt;
  const QByteArray candidate = freeRepairAddress(pc.address);
  if (candidate.isEmpty()) return Outcome::Attempt;  // the old address is tried

  LanAddressConfig request;
  std::memset(&request, 0, sizeof request);
  request.lanDevInfo = lan;
  setField(request.HostMAC, pc.mac);
  setField(request.lanDevInfo.IPAddress, candidate);
  setField(request.lanDevInfo.SubMask, pc.mask);
  int o[4];
  octets(pc.address, o);
  setField(request.lanDevInfo.Gateway, hostOf(o, 1));
  setField(request.UserName, SecuritySettings::defaultUserName().toUtf8());
  std::memcpy(request.Password, device.Password, sizeof request.Password);
  request.Password[sizeof request.Password - 1] = '\0';
  request.Flag = kChangeFlag;

  ISocketInterFace* socket = m_connections(device.Vendor);
  const int r = socket ? socket->ModifyIPWithoutLogin(&request) : -1;
  // Only a change the device confirmed moves the records (0 is a failure
  // without a known cause, not a success).
  if (r > 0) {
    qCInfo(lcLogin) << "device" << device.ID << "moved to a free address by the repair";
    m_directory->updateLanDevice(key, request.lanDevInfo);
  } else {
    qCWarning(lcLogin) << "the repair's address change of device" << device.ID << "failed with" << r;
  }
  return Outcome::Attempt;
}

int AddressRepair::suggestAddress(Kelm_LanDeviceInfo* record) {
  const PcNetworkData pc = network()->firstInterfaceUp();
  int o[4];
  if (!pc.interfaceUp || !octets(pc.address, o)) return -1;
  setField(record->MAC, pc.mac);
  setField(record->IPAddress, pc.address);
  setField(record->SubMask, pc.mask);
  setField(record->Gateway, hostOf(o, 1));
  for (int host = o[3] + 1; host <= kLastHost; ++host) {
    const QByteArray candidate = hostOf(o, host);
    if (!pingHost(candidate.constData(), kPingMs)) {
      setField(record->IPAddress, candidate);
      return 1;
    }
  }
  // None free: never the broadcast address or one outside the subnet.
  setField(record->IPAddress, o[3] + 1 <= kLastHost ? hostOf(o, o[3] + 1) : QByteArray());
  return 0;
}

int AddressRepair::modifyDeviceAddress(int32_t deviceId, LanAddressConfig* request,
                                       const std::function<void(int)>& relogin) {
  Kelm_DeviceInfo device;
  if (!m_directory || !request || deviceId == 0 || !m_directory->device(deviceId, &device)) return -1;
  ISocketInterFace* socket = m_connections(device.Vendor);
  if (!socket) return -1;
  const QByteArray key = lanKey(request->lanDevInfo);
  fillHostMac(request);
  const int r = socket->ModifyIPWithoutLogin(request);
  if (r <= 0) return r;
  m_directory->updateLanDevice(key, request->lanDevInfo);
  Kelm_DeviceInfo moved;
  if (!m_directory->deviceByCloudMacKey(key, &moved)) return 0;
  Kelm_DeviceInfo copy = moved;
  const QByteArray newAddress = fieldOf(request->lanDevInfo.IPAddress);
  if (fieldOf(copy.Name) == fieldOf(copy.Address)) setField(copy.Name, newAddress);
  setField(copy.Address, newAddress);
  copy.Port = request->lanDevInfo.TCPPort;
  if (m_directory->editDeviceAddress(moved.ID, copy) < 0) return -1;
  relogin(moved.ID);
  return 1;
}

int AddressRepair::modifyLanAddress(LanAddressConfig* request) {
  if (!m_directory || !request) return -1;
  ISocketInterFace* socket = m_connections(kSdkVendor);
  if (!socket) return -1;
  const QByteArray key = lanKey(request->lanDevInfo);
  fillHostMac(request);
  const int r = socket->ModifyIPWithoutLogin(request);
  if (r <= 0) return r;
  m_directory->storeLanDevice(key, request->lanDevInfo);
  return 1;
}
