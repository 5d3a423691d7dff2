// The program's wording of engine result codes and firmware-upgrade results.
// Texts are translated in the CGlobalLogic context; any thread may call.
#pragma once

#include <QString>

class ResultTexts {
 public:
  // Text of an engine result code; "Unknow Error" for a code without one.
  static QString errorString(int code);
  // Text of a firmware-upgrade result; "Unkown error" for a code without one.
  static QString upgradeErrorString(int code);
};
