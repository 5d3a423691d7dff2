// The engine's side of the cloud client: the calls the device and update
// exports make, with the hosts read from the application's config.ini at
// each call:
//   [SeverSet] Url                 the cloud service (also the account login's)
//   [Cloud]    TimeoutMs           whole deadline of an account call (5000)
//              DevicePlaceholderAddress  the address a registered device
//                                  shows on the account (0.0.0.0)
//              UpdateServer        the update service (no default)
//              UpdatePort          its port (15010)
// A service without a host fails at once with the network failure.
//
// Every call blocks the export's thread until the service answered or its
// deadline passed. Account passwords and device passwords go only to the
// cloud client (inside verified TLS), never to a log.
#pragma once

#include <QByteArray>

#include "KelmRecords.h"

class CloudService {
 public:
  // The update service's port and deadline when config.ini sets none.
  static constexpr int kUpdatePort = 15010;
  static constexpr int kUpdateTimeoutMs = 5000;
  static constexpr int kAccountTimeoutMs = 5000;

  struct Account {
    QByteArray name;
    QByteArray password;
  };

  // The logged-in cloud account, or nullopt-like empty name when the
  // logged-in user is not a cloud account.
  static bool loggedInAccount(Account* out);

  // Cloud client results (1 success, negative failures).
  // Registers the device (its serial is CloudID) on the account. A text that
  // does not fit its field of the registration is refused (never cut).
  static int addDevice(const Kelm_DeviceInfo& device, const Account& account);
  // Changes the device's name and login on the account.
  static int changeDevice(const Kelm_DeviceInfo& device, const Account& account);
  static int deleteDevice(const QByteArray& serial, const Account& account);

  // The update check of Kelm_Client_CheckUpdara: -1 for a failure, else the
  // reply's result word (1 a newer version, 0 none) with its version, name
  // and description copied into info.
  static int checkUpdate(Kelm_UpdateInfo* info);
};
