// The file side of CMainIni, shared by its two sources (global and per-user
// keys). Not for other callers.
#pragma once

#include <QString>

#include "core/settings/SettingsLog.h"

class IniFile;

namespace MainIniStore {
// Both expect the store's mutex to be held by the caller.
QString appDir();
void load();
// The global file.
IniFile globalFile();
// Writes one key of the global file; false, and a log line (never the
// value), when the file was not written.
bool write(const QString& group, const QString& key, const QString& value);

// Take the store's mutex themselves.
void setSharedMaxAlarmInfoNum(int rows);
// The cached Login/username, without running the load.
QString rememberedUserName();
}  // namespace MainIniStore
