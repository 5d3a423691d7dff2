// The device language codes that follow every login, by the program's
// language name ("Local/Language" in config.ini).
#pragma once

#include <QString>

class DeviceLanguageTable {
 public:
  // The device's code for a language name; 0 (English) for an empty or unlisted name.
  static int code(const QString& name);
};
