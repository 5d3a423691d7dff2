// The rules every page that picks record drives and folders shares (the
// first-run guide, the basic and local record settings, the record plan's
// drives), as plain functions for tests without widgets.
#pragma once

#include <QString>
#include <cstdint>

#include "KelmRecordFolders.h"
#include "KelmRecords.h"

namespace RecordDrives {

// The folders the engine records into on a record root, as every page shows
// them after the root: the local recordings' and the record plan service's.
constexpr const char* kLocalRecordFolder = KELM_LOCAL_RECORD_FOLDER "/";
constexpr const char* kPlanRecordFolder = KELM_SERVICE_RECORD_FOLDER "/";

// Download folders of this many characters or more are refused.
constexpr int kMaxDownloadPathChars = 171;
// The engine keeps folders in 512-byte buffers: a longer one would come back
// cut, naming another folder.
constexpr int kFolderBufferBytes = 512;
// The margin a checked volume needs: at least one whole GiB beyond the
// reserved space.
constexpr int64_t kMinimumMarginGiB = 1;
constexpr int kMbPerGiB = 1024;

// Free GiB minus the reserved space in whole GiB (rounded toward zero); a
// failed free-space query (-1) gives a margin below the minimum.
int64_t spaceMargin(int64_t freeGiB, int leaveSpaceMb);
// The whole GiB a volume must have free for the reserve: what a refusal names.
int64_t neededGiB(int leaveSpaceMb);

// Appends a record disk to the settings unless it is listed already; false
// when it does not fit (the record holds KELM_MAX_RECORD_DISKS paths of fewer
// than KELM_DISK_PATH_LEN bytes), or the engine could not make its local
// record folders on it (recordDiskFits), and nothing was changed.
bool appendDisk(LocalRecordSettings& settings, const QString& root);

// The record plan's drives are stored as one text of roots joined by commas,
// which the record-plan service splits again: a root with a comma would come
// back as other roots. Roots are held to the engine's disk path length, as
// for the engine's disks, and to the service's record folders.
bool fitsPlanDiskList(const QString& root);

// Whether the engine can make every folder it records into on a disk: the
// local recordings' folders, or the record plan service's (service). The
// engine refuses the others (KelmRecordFolders.h).
bool recordDiskFits(const QString& root, bool service);
// The longest disk path, in bytes, that recordDiskFits accepts in root's
// form (with or without a separator at its end), as a refusal names it.
int maxRecordDiskBytes(const QString& root, bool service);
// What a page says when it refuses a disk that recordDiskFits does not accept.
QString tooLongToRecordOn(const QString& root, bool service);

// The disks of the settings as texts.
QStringList disks(const LocalRecordSettings& settings);

// Whether a folder's 8-bit form fits the engine's folder buffer.
bool folderFits(const QString& folder);

// A path with every backslash turned into a slash.
QString withSlashes(QString path);

}  // namespace RecordDrives
