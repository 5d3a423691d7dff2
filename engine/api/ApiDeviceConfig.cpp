// Typed configuration straight through a device's connection, the device
// named by its position in the device list (ascending ids, from 0). The call
// blocks the caller until the device answers or the connection's time-out.
#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "device/ISocketInterFace.h"
#include "store/CDataCenter.h"

namespace {
// Every channel: the command's record covers the whole device.
constexpr int kAllChannels = -1;

// The connection and login handle of the device at a position, or the
// export's failure code.
int connectionAt(int position, ISocketInterFace** connection, int32_t* login) {
  Kelm_DeviceInfo d;
  if (!CDataCenter::Instance()->deviceAt(position, &d)) return KELM_ERR_UNKNOWN_DEVICE;
  *connection = GetSocketInterFace(0, d.Vendor);
  if (!*connection) return KELM_NOT_FOUND;
  if (d.LoginHandle <= 0) return KELM_ERR_NOT_LOGGED_IN;
  *login = d.LoginHandle;
  return KELM_DONE;
}
}  // namespace

KELM_API int Kelm_Client_DevGetConfig(int devicePosition, int command, void* buffer, int size) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!buffer || size <= 0) return KELM_ERR_BAD_ARGUMENT;
  ISocketInterFace* connection = nullptr;
  int32_t login = 0;
  const int found = connectionAt(devicePosition, &connection, &login);
  if (found != KELM_DONE) return found;
  uint32_t returned = 0;
  return connection->GetDevConfig(login, 0, uint32_t(command), kAllChannels, buffer, uint32_t(size),
                                  &returned, false);
}

KELM_API int Kelm_Client_DevSetConfig(int devicePosition, int command, const void* record, int size) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  // The connection reads size bytes of the record: both must be there.
  if (!record || size <= 0) return KELM_ERR_BAD_ARGUMENT;
  ISocketInterFace* connection = nullptr;
  int32_t login = 0;
  const int found = connectionAt(devicePosition, &connection, &login);
  if (found != KELM_DONE) return found;
  return connection->SetDevConfig(login, 0, uint32_t(command), kAllChannels, record, uint32_t(size), false);
}
