/*
 * Where the engine records on a record disk, and which disks it can record
 * on at all: shared by the engine, which makes the folders, and the
 * program's pages, which refuse a disk the engine would refuse.
 *
 * On a disk entry the engine records under "<disk>/" KELM_LOCAL_RECORD_FOLDER
 * (the record plan service under "<disk>/" KELM_SERVICE_RECORD_FOLDER; no
 * separator is added after an entry that ends in one); motion and
 * alarm-input recordings go to a sub-folder of that. A record notice names
 * such a folder whole in KELM_MAX_RECORD_FOLDER_BYTES bytes of UTF-8: a
 * longer folder is refused and nothing records there, and so is the
 * file-system root: the volume that holds the data root is offered as the
 * data root itself, so its folders lie under it.
 */
#ifndef KELM_RECORD_FOLDERS_H
#define KELM_RECORD_FOLDERS_H

#define KELM_MAX_RECORD_FOLDER_BYTES 255
#define KELM_LOCAL_RECORD_FOLDER "Records/Local Records"
#define KELM_SERVICE_RECORD_FOLDER "Records/Record Plan"
#define KELM_MOTION_RECORD_FOLDER "/Motion"
#define KELM_ALARM_RECORD_FOLDER "/Alarm"

#ifdef __cplusplus
#include <cstring>

/* The longest disk entry, in bytes, on which every record folder fits:
 * the local recordings' folders, or the record plan service's (service). */
inline size_t Kelm_MaxRecordDiskBytes(bool endsInSeparator, bool service) {
  constexpr size_t kMotion = sizeof KELM_MOTION_RECORD_FOLDER - 1;
  constexpr size_t kAlarm = sizeof KELM_ALARM_RECORD_FOLDER - 1;
  const size_t folder = service ? sizeof KELM_SERVICE_RECORD_FOLDER - 1 : sizeof KELM_LOCAL_RECORD_FOLDER - 1;
  const size_t separator = endsInSeparator ? 0 : 1;
  return KELM_MAX_RECORD_FOLDER_BYTES - separator - folder - (kMotion > kAlarm ? kMotion : kAlarm);
}

/* Whether a disk entry names the file-system root ("/", "//" ...): nothing
 * is ever recorded there. */
inline bool Kelm_IsFileSystemRoot(const char* disk) {
  if (!disk || !*disk) return false;
  for (; *disk; ++disk)
    if (*disk != '/') return false;
  return true;
}

/* Whether the engine can make every record folder on a disk entry (UTF-8,
 * zero-terminated): the folders fit, and the entry is not the file-system
 * root. */
inline bool Kelm_RecordDiskFits(const char* disk, bool service) {
  if (Kelm_IsFileSystemRoot(disk)) return false;
  const size_t bytes = std::strlen(disk);
  return bytes <= Kelm_MaxRecordDiskBytes(bytes > 0 && disk[bytes - 1] == '/', service);
}
#endif /* __cplusplus */

#endif /* KELM_RECORD_FOLDERS_H */
