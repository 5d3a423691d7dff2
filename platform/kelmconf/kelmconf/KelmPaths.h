// Where the engine and the program keep their files.
//
// The data root is $NORVDESK_HOME when set, else the executable's folder when
// it is writable and not an installed program's, else the per-user
// application data folder. It is looked up on every call, so a test may point
// it elsewhere between engine runs.
//
// An installed program (bin/ beside share/norvdesk/) reads its resources from
// share/norvdesk and never writes beside itself; in the build tree the
// resources lie beside the executable.
#pragma once

#include <QString>

class KelmPaths {
 public:
  static QString appDir();
  // The folder of the read-only resources: skins, alarm tones, the face
  // panels' pictures, plate list templates, translations.
  static QString resourceDir();
  // appDir() + "/data".
  static QString dataDir();
  // dataDir() + "/users/users.db", the local user accounts.
  static QString userStoreFile();
  // appDir() + "/ErrorLog".
  static QString errorLogDir();
};
