// One firmware upgrade: a connection of its own that carries the file to the
// device and then hears the device's progress until it reports the end.
// Runs on its own thread; the progress callback is called from there.
// States: 2 in progress, 1 finished, 3 failed.
#pragma once

#include <json/json.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "vornet/KestoSdk.h"
#include "vornet/WireConnection.h"

namespace vornet {

class UpgradeTransfer {
 public:
  enum State { kFinished = 1, kInProgress = 2, kFailed = 3 };

  UpgradeTransfer(int32_t handle, int32_t login, KestoUpgradeCallback callback, void* user);
  ~UpgradeTransfer();
  UpgradeTransfer(const UpgradeTransfer&) = delete;
  UpgradeTransfer& operator=(const UpgradeTransfer&) = delete;

  // Connects and hands the file over; KESTO_OK, then progress follows on the thread.
  // firmware not empty: no file, the device upgrades to the firmware of
  // that name it found online.
  int start(const std::string& host, uint16_t port, const std::string& token, std::vector<uint8_t> file,
            int timeoutMs, const std::string& firmware = {});
  int state() const { return m_state.load(); }
  void stop();

 private:
  void run();
  void report(int32_t total, int32_t sent);

  const int32_t m_handle;
  const int32_t m_login;
  KestoUpgradeCallback m_callback;
  void* m_user;
  WireConnection m_connection;
  std::vector<uint8_t> m_file;
  std::string m_firmware;
  std::atomic<int> m_state{kInProgress};
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

}  // namespace vornet
