// The alarm-link store: for each device channel and alarm kind what the
// client does when that alarm arrives, and one global setting per alarm
// kind; kept in alarmlink.xml of the logged-in user's folder.
//
// Entries are keyed by the text "<DevID>:<Channel>:<ChannelType>" (device id
// unsigned, the others signed, no padding) and kept in the byte order of
// those texts (12:0:0 before 2:0:0), which is also the order of the file.
//
// load keeps the file it reads untouched whatever it holds; a file that is
// missing or cannot be read leaves the store empty. save replaces the file
// atomically (XmlFile).
//
// Threads: the store has no lock; its owner (the data centre) guards every
// use, and pointers handed out by the find operations are valid only while
// that lock is held (take a clone to keep a record).
#pragma once

#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "store/xml/AlarmLinkRecords.h"
#include "store/xml/CAlarmLinkDevice.h"
#include "store/xml/XmlFile.h"

class CAlarmLinkConfig {
 public:
  static constexpr const char* kFileName = "alarmlink.xml";

  // 0, -101 no path, -102 the file is missing or refused (the store is
  // emptied), -201 no AlarmLink root, -401 a required attribute is missing
  // (what was read before it stays).
  int load(const QString& path);
  // 0, -101 no path, -102 not written.
  int save(const QString& path);
  // The same as load and save without the file (the fuzz target, tests).
  int readDocument(const tinyxml2::XMLDocument& doc);
  void buildDocument(tinyxml2::XMLDocument& doc) const;
  QString lastError() const { return m_file.lastError(); }

  static std::string keyOf(uint32_t devId, int16_t channel, int16_t channelType);

  CAlarmLinkDevice* findLink(uint32_t devId, int16_t channel, int16_t channelType);
  bool hasLink(uint32_t devId, int16_t channel, int16_t channelType) const;
  // A new entry without kind records, discarding one under the same key.
  CAlarmLinkDevice& addLink(uint32_t devId, int16_t channel, int16_t channelType);
  // Files a copy of the entry under the key of its own ids, replacing.
  void insertLink(const CAlarmLinkDevice& entry);
  // 0, or -1 when absent.
  int removeLink(uint32_t devId, int16_t channel, int16_t channelType);
  void clearLinks();
  size_t linkCount() const { return m_links.size(); }
  // The walk of the entries in key order; null at the end.
  CAlarmLinkDevice* firstLink();
  CAlarmLinkDevice* nextLink();

  // A new zeroed item of the kind code, replacing.
  AlarmSetItem& addAlarmSet(int32_t kind);
  AlarmSetItem* findAlarmSet(int32_t kind);
  int removeAlarmSet(int32_t kind) { return m_alarmSets.erase(kind) ? 0 : -1; }
  void clearAlarmSet() { m_alarmSets.clear(); }
  const std::map<int32_t, AlarmSetItem>& alarmSets() const { return m_alarmSets; }

  // Empties both maps.
  void clear();
  // Deep copies of the other's entries and items: 0, or -1 for none.
  int copyFrom(const CAlarmLinkConfig* other);
  std::unique_ptr<CAlarmLinkConfig> clone() const;

 private:
  int readDevice(const tinyxml2::XMLElement* device);

  std::map<std::string, CAlarmLinkDevice> m_links;  // byte order of the keys
  std::map<int32_t, AlarmSetItem> m_alarmSets;
  std::optional<std::string> m_cursor;  // key of the entry the walk gave last
  XmlFile m_file;
};
