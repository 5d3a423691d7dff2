// Device addresses on the local network, without logging in to the device:
//   - the automatic repair before a relogin attempt: a device that does not
//     answer a ping (and is known from a LAN search) or whose address another
//     LAN device uses gets a free address on this PC's subnet;
//   - a suggestion of a free address for the program (notification 209);
//   - an address change asked for by the program, of a registered device
//     (210) or of a device of the LAN search list (211).
// Each change goes to the device by its MAC through the device connection's
// ModifyIPWithoutLogin; the data centre's records follow a change that the
// device accepted.
//
// Threads: beforeLogin runs on the relogin worker, the others on the login
// module's bus thread. Every candidate costs a ping of up to kPingMs; the
// repair's search stops between candidates when the module stops.
#pragma once

#include <QByteArray>
#include <functional>
#include <memory>

#include "KelmRecords.h"
#include "device/login/PcNetwork.h"

class ISocketInterFace;
class LoginDeviceDirectory;
class WorkerStop;

class AddressRepair {
 public:
  enum class Outcome { Attempt, Defer };
  // Ping time-out of every probe: a device on the LAN answers well within it.
  static constexpr int kPingMs = 1000;
  // Host numbers the repair hands out: the low ones are left to routers and
  // servers; 255 is the broadcast address.
  static constexpr int kFirstRepairHost = 11;
  static constexpr int kLastHost = 254;

  using ConnectionLookup = std::function<ISocketInterFace*(int vendor)>;

  AddressRepair(LoginDeviceDirectory* directory, ConnectionLookup connections, const WorkerStop& stop);

  // Tests inject the interface list; the system's by default.
  void setNetwork(std::shared_ptr<IPcNetwork> network);

  // Before a relogin attempt of an existing device; switchOn is the repair
  // switch for a device whose vendor the device SDK serves. Defer: the
  // device waits in the delayed queue without an attempt.
  Outcome beforeLogin(const Kelm_DeviceInfo& device, bool switchOn);
  // Fills the record with this PC's data and a free address: 1 found, 0 none
  // (the record's address is then left empty), -1 no interface up.
  int suggestAddress(Kelm_LanDeviceInfo* record);
  // Changes a registered device's address: 1 done, 0 device not found by its
  // key afterwards, -1 failure, or the connection's code (0 or below).
  // relogin is called with the device's id after a change.
  int modifyDeviceAddress(int32_t deviceId, LanAddressConfig* request,
                          const std::function<void(int)>& relogin);
  // Changes the address of a device of the LAN search list: 1 done, or the
  // connection's code (0 or below).
  int modifyLanAddress(LanAddressConfig* request);

  static QByteArray lanKey(const Kelm_LanDeviceInfo& record);

 private:
  std::shared_ptr<IPcNetwork> network() const;
  // The first free address of the PC's subnet from kFirstRepairHost, leaving
  // out the PC's own; empty when none.
  QByteArray freeRepairAddress(const QByteArray& pcAddress);
  void fillHostMac(LanAddressConfig* request) const;

  LoginDeviceDirectory* const m_directory;
  ConnectionLookup m_connections;
  const WorkerStop& m_stop;
  std::shared_ptr<IPcNetwork> m_network;
};
