// The engine's in-memory model of the client's data: devices, groups, users,
// caches and settings, loaded after a user logs in.
#pragma once

#include <QMutex>

class CDataCenter {
 public:
  // Creates the data centre on first use (thread-safe).
  static CDataCenter* Instance();
  // Deletes the data centre; a later Instance() creates a new one.
  static void UnInstance();
  // The data centre when it exists, else null; never creates it.
  static CDataCenter* current();

  void setClientType(int type);
  int clientType() const;

  // Writes the stored record of a device back to the device store.
  int saveDevice(int deviceId);

 private:
  CDataCenter();
  ~CDataCenter();
  CDataCenter(const CDataCenter&) = delete;
  CDataCenter& operator=(const CDataCenter&) = delete;

  int m_clientType = 0;
};
