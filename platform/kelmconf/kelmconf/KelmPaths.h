// Where the engine and the program keep their files.
//
// The data root is $NORVDESK_HOME when set, else the executable's folder when
// it is writable, else the per-user application data folder. It is looked up
// on every call, so a test may point it elsewhere between engine runs.
#pragma once

#include <QString>

class KelmPaths {
 public:
  static QString appDir();
  // appDir() + "/data".
  static QString dataDir();
  // dataDir() + "/users/users.db", the local user accounts.
  static QString userStoreFile();
  // appDir() + "/ErrorLog".
  static QString errorLogDir();
};
