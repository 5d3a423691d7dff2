// Filling the address-change request of a searched device: the cached LAN
// record with the new address, mask and gateway and the login name in its
// host-name field, then login name, password and this PC's MAC. Texts go in
// as UTF-8 and every field keeps its terminating zero, so a value longer
// than its field minus one byte is refused rather than cut.
// Plain functions; any thread.
#pragma once

#include <QString>

#include "KelmRecords.h"

namespace LanRequest {

// Longest login name or password the request carries, in bytes.
constexpr int kMaxAccountBytes = 63;

// The LAN key of a searched device: serial, "_", MAC.
QString key(const QString& serial, const QString& mac);
// Whether the login name and password fit the request.
bool accountFits(const QString& user, const QString& password);
// A zeroed request built as described above.
LanAddressConfig build(const Kelm_LanDeviceInfo& cached, const QString& address, const QString& mask,
                       const QString& gateway, const QString& user, const QString& password,
                       const QString& hostMac);

}  // namespace LanRequest
