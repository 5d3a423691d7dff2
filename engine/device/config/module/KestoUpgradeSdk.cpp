#include "device/config/module/KestoUpgradeSdk.h"

#include <cstring>

#include "vornet/KestoSdk.h"

namespace {
// The login mode word of the upgrade login.
constexpr int kUpgradeLoginMode = 1;

// A fixed text field of the device record: up to its first zero, always terminated.
template <size_t N>
void terminated(const char (&field)[N], char (&out)[N]) {
  std::memcpy(out, field, N);
  out[N - 1] = 0;
}
}  // namespace

int32_t KestoUpgradeSdk::login(const Kelm_DeviceInfo& device) {
  SdkDeviceInfo info;
  std::memset(&info, 0, sizeof info);
  if (device.Vendor == kVendor10) info.loginFlags = kVendor10UpgradeFlag;
  char address[sizeof device.Address], user[sizeof device.UserName], password[sizeof device.Password];
  terminated(device.Address, address);
  terminated(device.UserName, user);
  terminated(device.Password, password);
  int error = 0;
  const int32_t handle =
      KESTO_LoginForUpgrade(address, uint16_t(device.Port), user, password, &info, kUpgradeLoginMode, &error);
  std::memset(password, 0, sizeof password);
  return handle;
}

int32_t KestoUpgradeSdk::start(int32_t login, const char* path, bool second, Progress progress, void* user) {
  return second ? KESTO_UpgradeEx(login, path, 0, progress, user)
                : KESTO_Upgrade(login, path, 0, progress, user);
}

int KestoUpgradeSdk::state(int32_t upgrade) { return KESTO_GetUpgradeState(upgrade); }

void KestoUpgradeSdk::close(int32_t upgrade) { KESTO_CloseUpgradeHandle(upgrade); }

void KestoUpgradeSdk::logout(int32_t login) { KESTO_Logout(login); }

int KestoUpgradeSdk::lastError() { return KESTO_GetLastError(); }
