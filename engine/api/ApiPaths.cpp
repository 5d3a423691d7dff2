// Folder exports: where snapshots, downloads, records and alarm records go.
// Every text handed back is zero-terminated within the caller's buffer (cut
// on a character boundary when it does not fit).
#include <cstring>

#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "core/util/TextRoutines.h"
#include "store/CDataCenter.h"

namespace {
using Folder = FolderSettings::Folder;

CDataCenter* dc() { return CDataCenter::Instance(); }

// Stores a folder and writes the folders to config.ini.
int setFolder(Folder which, const char* text) {
  if (!text) return KELM_ERR_BAD_ARGUMENT;
  dc()->folders().setFolder(which, QString::fromUtf8(text));
  dc()->setPaths();
  return KELM_DONE;
}

int copyFolder(Folder which, char* buffer, int length) {
  if (!buffer || length <= 0) return KELM_ERR_BAD_ARGUMENT;
  copyUtf8ToField(dc()->folders().folder(which).toUtf8(), buffer, size_t(length));
  return KELM_DONE;
}

// Sets (set true) a folder in memory until the next save, or copies it into
// a buffer of KELM_FOLDER_BUFFER_SIZE bytes.
int folderInMemory(Folder which, char* buffer, bool set) {
  if (!buffer) return KELM_NOT_FOUND;
  if (set) {
    const QByteArray text = fieldBytes(buffer, KELM_FOLDER_BUFFER_SIZE);
    if (text.isEmpty()) return KELM_NOT_FOUND;
    dc()->folders().setFolder(which, QString::fromUtf8(text));
    return KELM_DONE;
  }
  copyUtf8ToField(dc()->folders().folder(which).toUtf8(), buffer, KELM_FOLDER_BUFFER_SIZE);
  return KELM_DONE;
}
}  // namespace

KELM_API int Kelm_Client_SetCapturePath(const char* folder) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  return setFolder(Folder::Capture, folder);
}

KELM_API int Kelm_Client_GetCapturePath(char* buffer, int length) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  return copyFolder(Folder::Capture, buffer, length);
}

KELM_API int Kelm_Client_SetDownloadPath(const char* folder) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  return setFolder(Folder::Download, folder);
}

KELM_API int Kelm_Client_GetDownloadPath(char* buffer, int length) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  return copyFolder(Folder::Download, buffer, length);
}

KELM_API int Kelm_Client_RecordPath(char* buffer, bool set) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  return folderInMemory(Folder::Record, buffer, set);
}

KELM_API int Kelm_Client_AlarmRecordPath(char* buffer, bool set) {
  KELM_REQUIRE_ENGINE(KELM_NOT_FOUND);
  return folderInMemory(Folder::AlarmRecord, buffer, set);
}
