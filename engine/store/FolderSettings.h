// The engine's folders and local values from config.ini: where snapshots,
// records, alarm records and downloads go, the fluency level of live video
// and the language (which picks the default alarm sounds).
//
//   base/config.ini  [Path] CapturePath, DownloadPath, AlarmRecordPath (read
//                    and written), RecordPath (written only);
//                    [Local] FluencyLevel (1-7, default 4)
//   app/config.ini   [Local] language (default: the system locale's name)
// base is the logged-in user's folder, or the application folder before a
// login.
//
// Threads: any. One mutex guards every value; reads hand out copies, so a
// path export's change is safe beside a module reading the folder.
#pragma once

#include <QString>
#include <mutex>

class FolderSettings {
 public:
  enum class Folder { Capture, Record, AlarmRecord, Download };

  static constexpr int kDefaultFluency = 4;
  static constexpr int kMinFluency = 1;
  static constexpr int kMaxFluency = 7;
  static constexpr int kAlarmTypes = 11;

  // Reads the keys (see above); a missing key gives its default, and each of
  // the capture, download and alarm-record folders that is still empty
  // becomes base + "/pictures", "/downloads" or "/AlarmRecord". No folder is
  // created here: a writer makes its folder when it first writes into it
  // (writableFolder), so a folder nobody uses is never made, and none at the
  // application folder before a login. The record folder is kept as it is
  // (it has no key that is read).
  void load(const QString& baseFolder, const QString& appFolder);
  // The folder an empty capture, download or alarm-record folder becomes:
  // base + "/pictures", "/downloads" or "/AlarmRecord"; the record folder has
  // none (empty).
  static QString defaultFolder(Folder which, const QString& baseFolder);
  // Writes the four Path keys to base/config.ini; false when the file could
  // not be written.
  bool save(const QString& baseFolder) const;

  QString folder(Folder which) const;
  // The folder, created with its parents when missing, for a writer about
  // to write into it (a folder that cannot be made shows when the write
  // fails).
  QString writableFolder(Folder which) const;
  // Stores the text as it is (no folder is created).
  void setFolder(Folder which, const QString& text);
  int fluencyLevel() const;
  void setFluencyLevel(int level);
  QString language() const;

  // The default sound of an alarm type (0-10): app + "/sound/" + language +
  // "/" + the type's name + ".wav"; empty for a type outside 0-10.
  QString alarmSoundFile(int type) const;

 private:
  mutable std::mutex m_mutex;
  QString m_capture;
  QString m_record;
  QString m_alarmRecord;
  QString m_download;
  QString m_language;
  QString m_appFolder;
  int m_fluency = kDefaultFluency;
};
