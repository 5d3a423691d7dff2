// What the router and the data centre call directly on the login module, on
// the caller's thread.
#pragma once

class ILoginControl {
 public:
  virtual ~ILoginControl() = default;
  // Moves a device into the immediate login queue.
  virtual void queueLoginNow(int deviceId) = 0;
  // Moves a device into the delayed login queue.
  virtual void queueLoginLater(int deviceId) = 0;
  // Logs a device out and queues it for immediate login.
  virtual void relogin(int deviceId) = 0;
  // Starts the start-up login worker (once, from the data centre's load).
  virtual void startInitialLoginThread() = 0;
  // The automatic address-repair switch.
  virtual void setAutoModifyIP(bool on) = 0;
  // The connection with this login handle was lost.
  virtual void onDisconnect(int loginHandle) = 0;
};
