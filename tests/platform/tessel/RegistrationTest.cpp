// Registration of a device's callbacks: operations reach the callbacks of
// their own device only, and never after the device is unregistered.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "WaitFor.h"
#include "tessel/TesselApi.h"

namespace {

constexpr int32_t kDeviceA = 4501;
constexpr int32_t kDeviceB = 4502;

struct Probe {
  std::atomic<int> gets{0};
  std::atomic<bool> entered{false};
  std::atomic<bool> release{true};
  std::atomic<bool> unregisterInside{false};
  int32_t deviceId = 0;
};

int32_t onGet(uint32_t, int32_t, void* buffer, uint32_t size, void* user, uint32_t* returned) {
  auto* p = static_cast<Probe*>(user);
  p->entered = true;
  while (!p->release) std::this_thread::yield();
  if (p->unregisterInside) Tessel_UnInit(p->deviceId);
  ++p->gets;
  std::memset(buffer, p->deviceId & 0xFF, size);
  if (returned) *returned = size;
  return 1;
}
int32_t onSet(uint32_t, int32_t, const void*, uint32_t, void*, uint32_t*) { return 1; }
int32_t onAbility(uint32_t, int32_t, void*, uint32_t, void*, uint32_t*) { return 1; }

}  // namespace

TEST(Registration, EachDeviceReachesItsOwnCallbacks) {
  Probe a, b;
  a.deviceId = kDeviceA;
  b.deviceId = kDeviceB;
  ASSERT_EQ(Tessel_init(&onGet, &onSet, &onAbility, &a, kDeviceA), 1);
  ASSERT_EQ(Tessel_init(&onGet, &onSet, &onAbility, &b, kDeviceB), 1);
  PTZ_CONFIG_INFO r;
  ASSERT_EQ(Tessel_GetPTZConfigInfo(&r, kDeviceB), TESSEL_OK);
  EXPECT_EQ(r.bytes[0], kDeviceB & 0xFF);
  EXPECT_EQ(a.gets, 0);
  EXPECT_EQ(b.gets, 1);
  EXPECT_EQ(Tessel_UnInit(kDeviceA), 1);
  EXPECT_EQ(Tessel_UnInit(kDeviceA), 0) << "already gone";
  EXPECT_EQ(Tessel_GetPTZConfigInfo(&r, kDeviceA), TESSEL_ERR_NOT_REGISTERED);
  EXPECT_EQ(Tessel_GetPTZConfigInfo(&r, kDeviceB), TESSEL_OK);
  EXPECT_EQ(Tessel_UnInit(kDeviceB), 1);
}

TEST(Registration, ASecondInitReplacesTheCallbacksAndANullCallbackIsRefused) {
  Probe first, second;
  first.deviceId = second.deviceId = kDeviceA;
  EXPECT_EQ(Tessel_init(nullptr, &onSet, &onAbility, &first, kDeviceA), 0);
  EXPECT_EQ(Tessel_init(&onGet, &onSet, nullptr, &first, kDeviceA), 0);
  PTZ_CONFIG_INFO r;
  EXPECT_EQ(Tessel_GetPTZConfigInfo(&r, kDeviceA), TESSEL_ERR_NOT_REGISTERED);
  ASSERT_EQ(Tessel_init(&onGet, &onSet, &onAbility, &first, kDeviceA), 1);
  ASSERT_EQ(Tessel_init(&onGet, &onSet, &onAbility, &second, kDeviceA), 1);
  ASSERT_EQ(Tessel_GetPTZConfigInfo(&r, kDeviceA), TESSEL_OK);
  EXPECT_EQ(first.gets, 0);
  EXPECT_EQ(second.gets, 1);
  EXPECT_EQ(Tessel_UnInit(kDeviceA), 1);
}

TEST(Registration, UnregisteringWaitsForACallRunningOnAnotherThread) {
  Probe p;
  p.deviceId = kDeviceA;
  p.release = false;
  ASSERT_EQ(Tessel_init(&onGet, &onSet, &onAbility, &p, kDeviceA), 1);
  auto operation = std::async(std::launch::async, [] {
    PTZ_CONFIG_INFO r;
    return Tessel_GetPTZConfigInfo(&r, kDeviceA);
  });
  ASSERT_TRUE(kelmtest::waitFor([&] { return p.entered.load(); }));
  std::atomic<bool> unregistered{false};
  std::thread unregister([&] {
    Tessel_UnInit(kDeviceA);
    unregistered = true;
  });
  // The call is still running: the registration may not end under it.
  EXPECT_FALSE(kelmtest::waitFor([&] { return unregistered.load(); }, std::chrono::milliseconds(50)));
  p.release = true;
  unregister.join();
  EXPECT_TRUE(unregistered);
  EXPECT_EQ(operation.get(), TESSEL_OK);
  PTZ_CONFIG_INFO r;
  EXPECT_EQ(Tessel_GetPTZConfigInfo(&r, kDeviceA), TESSEL_ERR_NOT_REGISTERED);
  EXPECT_EQ(p.gets, 1);
}

TEST(Registration, ACallbackMayUnregisterItsOwnDevice) {
  Probe p;
  p.deviceId = kDeviceA;
  p.unregisterInside = true;
  ASSERT_EQ(Tessel_init(&onGet, &onSet, &onAbility, &p, kDeviceA), 1);
  GENERAL_CONFIG_INFO r;
  // The first part is read; the registration ends inside it, so the next part fails.
  EXPECT_EQ(Tessel_GetGeneralConfigInfo(&r, kDeviceA), TESSEL_ERR_NOT_REGISTERED);
  EXPECT_EQ(p.gets, 1);
  EXPECT_EQ(Tessel_UnInit(kDeviceA), 0);
}
