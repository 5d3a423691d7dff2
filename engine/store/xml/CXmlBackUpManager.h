// The backup set-up of the logged-in user, kept in backup.xml: the backup's
// name and times, the disks to back up to and the channels to back up.
//
// load remembers its path for save; a file that cannot be read leaves the
// lists empty and is kept as it is (XmlFile). Values that a file does not
// give keep what they held, so the owner starts each user from a new store.
//
// Threads: none of its own; the owner guards every use. Pointers handed out
// are valid until the list they point into changes.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "store/xml/BackupRecords.h"
#include "store/xml/XmlFile.h"

class CXmlBackUpManager {
 public:
  static constexpr const char* kFileName = "backup.xml";
  static constexpr size_t kNameBytes = 255;
  static constexpr int32_t kNewPacketTime = 15;
  static constexpr int32_t kNewLinkpackettime = 1;
  static constexpr int32_t kNewReservetime = 5;

  // The values of Maininfo.
  struct MainInfo {
    int32_t PacketTime = kNewPacketTime;
    bool Cover = false;
    int32_t Linkpackettime = kNewLinkpackettime;
    int32_t Reservetime = kNewReservetime;
    std::string Name;  // UTF-8, at most kNameBytes bytes

    bool operator==(const MainInfo&) const = default;
  };

  // 0, -101 no path, -102 missing or refused, -201 no BackupManager root,
  // -202 a Channel without Name (the channels before it stay).
  int load(const QString& path);
  // Writes to the path of the last load: 0, -101 none kept, -102 not written.
  int save();
  int readDocument(const tinyxml2::XMLDocument& doc);
  void buildDocument(tinyxml2::XMLDocument& doc) const;
  QString path() const { return m_path; }
  QString lastError() const { return m_file.lastError(); }

  const MainInfo& mainInfo() const { return m_main; }
  MainInfo& mainInfo() { return m_main; }

  bool hasChannel(int32_t devId, int32_t channelNo) const;
  // Appends (no duplicate check); the name is cut to its field.
  CXmlBackupChannel& addChannel(int32_t devId, int32_t channelNo, const std::string& name,
                                int32_t channeltype);
  const CXmlBackupChannel* firstChannel();
  const CXmlBackupChannel* nextChannel();
  void clearChannels();
  const std::vector<CXmlBackupChannel>& channels() const { return m_channels; }

  bool hasDisk(int32_t diskId) const;
  CXmlBackupDisk& addDisk(int32_t diskId);
  // Removes the first disk with that id, if any.
  void removeDisk(int32_t diskId);
  const CXmlBackupDisk* firstDisk();
  const CXmlBackupDisk* nextDisk();
  void clearDisks();
  const std::vector<CXmlBackupDisk>& disks() const { return m_disks; }

 private:
  std::vector<CXmlBackupChannel> m_channels;
  size_t m_channelCursor = 0;
  QString m_path;
  MainInfo m_main;
  std::vector<CXmlBackupDisk> m_disks;
  size_t m_diskCursor = 0;
  XmlFile m_file;
};
