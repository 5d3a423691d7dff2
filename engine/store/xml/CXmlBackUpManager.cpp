/*
 * Reads and writes the backup set-up: one group of main values plus a list of disks and a list of
 * channels. load remembers the path and passes the parsed document to readDocument; save builds a
 * new document from the members and writes it to that path, so a load with a path must come first.
 * Each list has its own index cursor, which is reset when the list is cleared.
 */
#include "store/xml/CXmlBackUpManager.h"

#include "store/xml/XmlFields.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using namespace xmlfields;

namespace {
constexpr const char* kRoot = "BackupManager";
constexpr const char* kMain = "Maininfo";
constexpr const char* kDisk = "Disk";
constexpr const char* kChannels = "ChannelS";
constexpr const char* kChannel = "Channel";
}  // namespace

int CXmlBackUpManager::load(const QString& path) {
  if (path.isEmpty()) return XmlResult::kNoPath;
  // Cleared here as well as in readDocument, because a failed read returns before readDocument
  // runs.
  clearChannels();
  clearDisks();
  // Kept before the read, so save has its target even when the read fails.
  m_path = path;
  XMLDocument doc;
  if (m_file.read(path, doc) != XmlFile::ReadStatus::Ok) return XmlResult::kFileFailed;
  return readDocument(doc);
}

int CXmlBackUpManager::readDocument(const XMLDocument& doc) {
  clearChannels();
  clearDisks();
  const XMLElement* root = doc.FirstChildElement(kRoot);
  if (!root) return XmlResult::kNoRoot;
  // Without a Maininfo element the main values stay as they were and no disk is read, since disks
  // are its children.
  if (const XMLElement* main = root->FirstChildElement(kMain)) {
    m_main.PacketTime = numberOr0(main, "PacketTime");
    m_main.Reservetime = numberOr0(main, "Reservetime");
    m_main.Linkpackettime = numberOr0(main, "Linkpackettime");
    // Any number other than 0 counts as true; a 2 is therefore saved back as 1.
    m_main.Cover = numberOr0(main, "Cover") != 0;
    readText(main, "Name", m_main.Name, kNameBytes);
    for (const XMLElement* disk = main->FirstChildElement(kDisk); disk;
         disk = disk->NextSiblingElement(kDisk))
      addDisk(numberOr0(disk, "Diskid"));
  }
  if (const XMLElement* channels = root->FirstChildElement(kChannels)) {
    for (const XMLElement* c = channels->FirstChildElement(kChannel); c;
         c = c->NextSiblingElement(kChannel)) {
      std::string name;
      // Name is checked before the channel is added, so a channel without it leaves no partial
      // record.
      if (!readText(c, "Name", name, CXmlBackupChannel::kNameBytes)) return XmlResult::kMissingAttribute;
      addChannel(numberOr0(c, "DevID"), numberOr0(c, "ChannelNo"), name, numberOr0(c, "channeltype"));
    }
  }
  return XmlResult::kDone;
}

int CXmlBackUpManager::save() {
  if (m_path.isEmpty()) return XmlResult::kNoPath;
  XMLDocument doc;
  buildDocument(doc);
  return m_file.write(m_path, doc) ? XmlResult::kDone : XmlResult::kFileFailed;
}

void CXmlBackUpManager::buildDocument(XMLDocument& doc) const {
  XmlFile::startDocument(doc);
  XMLElement* root = doc.NewElement(kRoot);
  doc.InsertEndChild(root);
  XMLElement* main = root->InsertNewChildElement(kMain);
  main->SetAttribute("Name", m_main.Name.c_str());
  writeSigned(main, "PacketTime", m_main.PacketTime);
  writeSigned(main, "Cover", m_main.Cover ? 1 : 0);
  writeSigned(main, "Reservetime", m_main.Reservetime);
  writeSigned(main, "Linkpackettime", m_main.Linkpackettime);
  for (const CXmlBackupDisk& disk : m_disks)
    writeSigned(main->InsertNewChildElement(kDisk), "Diskid", disk.Diskid);
  // With no channels the ChannelS element is left out, which readDocument accepts as an empty
  // list.
  if (m_channels.empty()) return;
  XMLElement* channels = root->InsertNewChildElement(kChannels);
  for (const CXmlBackupChannel& c : m_channels) {
    XMLElement* e = channels->InsertNewChildElement(kChannel);
    writeSigned(e, "DevID", c.DevID);
    writeSigned(e, "ChannelNo", c.ChannelNo);
    e->SetAttribute("Name", c.Name.c_str());
    writeSigned(e, "channeltype", c.channeltype);
  }
}

bool CXmlBackUpManager::hasChannel(int32_t devId, int32_t channelNo) const {
  for (const CXmlBackupChannel& c : m_channels)
    if (c.DevID == devId && c.ChannelNo == channelNo) return true;
  return false;
}

CXmlBackupChannel& CXmlBackUpManager::addChannel(int32_t devId, int32_t channelNo, const std::string& name,
                                                 int32_t channeltype) {
  // The values follow the field order of CXmlBackupChannel, not the parameter order. Three of them
  // share one type, so a swap would still compile.
  m_channels.push_back({channeltype, devId, channelNo, cutUtf8(name, CXmlBackupChannel::kNameBytes)});
  return m_channels.back();
}

const CXmlBackupChannel* CXmlBackUpManager::firstChannel() {
  m_channelCursor = 0;
  return nextChannel();
}

// The cursor is an index, so channels appended during a walk are still reached, though a pointer
// given earlier may no longer be valid.
const CXmlBackupChannel* CXmlBackUpManager::nextChannel() {
  return m_channelCursor < m_channels.size() ? &m_channels[m_channelCursor++] : nullptr;
}

void CXmlBackUpManager::clearChannels() {
  m_channels.clear();
  m_channelCursor = 0;
}

bool CXmlBackUpManager::hasDisk(int32_t diskId) const {
  for (const CXmlBackupDisk& d : m_disks)
    if (d.Diskid == diskId) return true;
  return false;
}

CXmlBackupDisk& CXmlBackUpManager::addDisk(int32_t diskId) {
  m_disks.push_back({diskId});
  return m_disks.back();
}

// Stops after the first match, so a duplicate id stays listed.
void CXmlBackUpManager::removeDisk(int32_t diskId) {
  for (size_t i = 0; i < m_disks.size(); ++i) {
    if (m_disks[i].Diskid != diskId) continue;
    m_disks.erase(m_disks.begin() + std::ptrdiff_t(i));
    // Removing index 0 while the cursor is 2 moves the next disk to index 1; without the step back
    // the walk would skip it.
    if (m_diskCursor > i) --m_diskCursor;
    return;
  }
}

const CXmlBackupDisk* CXmlBackUpManager::firstDisk() {
  m_diskCursor = 0;
  return nextDisk();
}

const CXmlBackupDisk* CXmlBackUpManager::nextDisk() {
  return m_diskCursor < m_disks.size() ? &m_disks[m_diskCursor++] : nullptr;
}

void CXmlBackUpManager::clearDisks() {
  m_disks.clear();
  m_diskCursor = 0;
}
