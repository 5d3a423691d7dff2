/*
 * Moves the alarm-link entries and the per-kind settings between two maps and an XML document.
 * Loading parses the file through XmlFile and hands the document to readDocument, which fills the
 * maps through addLink and addAlarmSet; saving runs the other way through buildDocument. Both
 * directions take element names from elementName and kind order from kFileOrder, so they stay in
 * step. The walk of the entries remembers a key rather than an iterator, and whatever replaces or
 * empties the whole entry map must also reset that key.
 */
#include "store/xml/CAlarmLinkConfig.h"

#include "store/xml/XmlFields.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using namespace xmlfields;

namespace {
// Reader and writer share these names, so changing one changes the file format and leaves the
// matching elements of existing files unfound.
constexpr const char* kRoot = "AlarmLink";
constexpr const char* kAlarmSet = "AlarmSet";
constexpr const char* kDevice = "AlarmDevice";
constexpr const char* kPolicy = "Policy";
}  // namespace

// The spellings are part of the file format, odd ones included: readers look elements up by
// exactly these names. The loops of this store pass codes from kFileOrder, which all have a name,
// so they use the result without a null check.
const char* AlarmLinkKindCode::elementName(int code) {
  switch (code) {
    case kAlarmSensor: return "AlarmSensor";
    case kMotion: return "MotionDetecet";
    case kVideoBlind: return "VideoShelter";
    case kVideoLoss: return "VideoLost";
    default: return nullptr;
  }
}

// The separators keep different ids apart: device 1 with channel 23 gives "1:23:0", device 12 with
// channel 3 gives "12:3:0", where plain joining would give the same text for both.
std::string CAlarmLinkConfig::keyOf(uint32_t devId, int16_t channel, int16_t channelType) {
  return std::to_string(devId) + ':' + std::to_string(channel) + ':' + std::to_string(channelType);
}

// ---- File ------------------------------------------------------------------

int CAlarmLinkConfig::load(const QString& path) {
  // An empty path is turned away before anything is touched, so the store keeps its present
  // content, unlike after a failed read.
  if (path.isEmpty()) return XmlResult::kNoPath;
  XMLDocument doc;
  if (m_file.read(path, doc) != XmlFile::ReadStatus::Ok) {
    // Nothing of an earlier file (or user) may stay visible.
    clear();
    return XmlResult::kFileFailed;
  }
  return readDocument(doc);
}

// Devices are read before the alarm sets although buildDocument writes the sets first, so a device
// with a missing number ends the load before any set is read.
int CAlarmLinkConfig::readDocument(const XMLDocument& doc) {
  m_links.clear();
  m_cursor.reset();
  const XMLElement* root = doc.FirstChildElement(kRoot);
  if (!root) return XmlResult::kNoRoot;
  for (const XMLElement* device = root->FirstChildElement(kDevice); device;
       device = device->NextSiblingElement(kDevice)) {
    const int result = readDevice(device);
    if (result != XmlResult::kDone) return result;
  }
  const XMLElement* set = root->FirstChildElement(kAlarmSet);
  // A document without AlarmSet is complete, not an error.
  if (!set) return XmlResult::kDone;
  for (const int16_t code : AlarmLinkKindCode::kFileOrder) {
    const XMLElement* element = set->FirstChildElement(AlarmLinkKindCode::elementName(code));
    if (!element) continue;
    // The item enters the map before its numbers are read, so after kMissingNumber it stays there
    // with the values read up to that point.
    AlarmSetItem& item = addAlarmSet(code);
    if (!readNumber(element, "Enable", item.Enable) || !readNumber(element, "Sound", item.Sound) ||
        !readNumber(element, "Capture", item.Capture))
      return XmlResult::kMissingNumber;
    // The result is ignored on purpose of the format: SoundPath is optional, and its absence does
    // not fail the load.
    readText(element, "SoundPath", item.SoundPath, AlarmSetItem::kSoundPathBytes);
  }
  return XmlResult::kDone;
}

// Files the entry first and then fills it in place, so a failure halfway leaves the entry with the
// kinds and policies read so far. Only missing ids leave no entry at all. A second AlarmDevice
// with the same three ids replaces the first, because addLink discards what was there.
int CAlarmLinkConfig::readDevice(const XMLElement* device) {
  uint32_t devId = 0;
  int16_t channel = 0;
  int16_t channelType = 0;
  if (!readNumber(device, "DevID", devId) || !readNumber(device, "Channel", channel) ||
      !readNumber(device, "ChannelType", channelType))
    return XmlResult::kMissingNumber;
  CAlarmLinkDevice& entry = addLink(devId, channel, channelType);
  for (const int16_t code : AlarmLinkKindCode::kFileOrder) {
    const XMLElement* element = device->FirstChildElement(AlarmLinkKindCode::elementName(code));
    if (!element) continue;
    CAlarmLinkKind::Values& v = entry.addKind(code).values();
    if (!readNumber(element, "AlarmRecord", v.AlarmRecord) ||
        !readNumber(element, "TimeBefore", v.TimeBefore) || !readNumber(element, "TimeAfter", v.TimeAfter) ||
        !readNumber(element, "Emap", v.Emap) || !readNumber(element, "Capture", v.Capture) ||
        !readNumber(element, "Sound", v.Sound))
      return XmlResult::kMissingNumber;
    // Cannot be null, since addKind has just stored this code.
    CAlarmLinkKind& kind = *entry.findKind(code);
    for (const XMLElement* p = element->FirstChildElement(kPolicy); p; p = p->NextSiblingElement(kPolicy)) {
      AlarmLinkPolicy policy;
      if (!readNumber(p, "DevID", policy.DevID) || !readNumber(p, "Channel", policy.Channel) ||
          !readNumber(p, "window", policy.window) || !readNumber(p, "stayTime", policy.stayTime) ||
          !readNumber(p, "Prepoint", policy.Prepoint) || !readNumber(p, "Decoder", policy.Decoder) ||
          !readNumber(p, "DecoderChanner", policy.DecoderChanner))
        return XmlResult::kMissingNumber;
      // A policy is appended only once all its numbers are read, so an incomplete one never
      // reaches the list. File order becomes list order, and duplicates are kept.
      kind.addPolicy(policy);
    }
  }
  return XmlResult::kDone;
}

int CAlarmLinkConfig::save(const QString& path) {
  if (path.isEmpty()) return XmlResult::kNoPath;
  XMLDocument doc;
  buildDocument(doc);
  return m_file.write(path, doc) ? XmlResult::kDone : XmlResult::kFileFailed;
}

void CAlarmLinkConfig::buildDocument(XMLDocument& doc) const {
  XmlFile::startDocument(doc);
  XMLElement* root = doc.NewElement(kRoot);
  doc.InsertEndChild(root);
  XMLElement* set = root->InsertNewChildElement(kAlarmSet);
  // Walking the fixed list instead of the map means that only items under the four known codes are
  // written, in the order motion, video loss, sensor, video blind. The AlarmSet element itself is
  // written even when it stays empty.
  for (const int16_t code : AlarmLinkKindCode::kFileOrder) {
    const auto it = m_alarmSets.find(code);
    if (it == m_alarmSets.end()) continue;
    XMLElement* e = set->InsertNewChildElement(AlarmLinkKindCode::elementName(code));
    writeSigned(e, "Enable", it->second.Enable);
    writeSigned(e, "Sound", it->second.Sound);
    writeSigned(e, "Capture", it->second.Capture);
    e->SetAttribute("SoundPath", it->second.SoundPath.c_str());
  }
  for (const auto& [key, entry] : m_links) {
    XMLElement* device = root->InsertNewChildElement(kDevice);
    writeUnsigned(device, "DevID", entry.DevID());
    writeSigned(device, "Channel", entry.Channel());
    writeSigned(device, "ChannelType", entry.ChannelType());
    for (const int16_t code : AlarmLinkKindCode::kFileOrder) {
      const CAlarmLinkKind* kind = entry.findKind(code);
      if (!kind) continue;
      XMLElement* e = device->InsertNewChildElement(AlarmLinkKindCode::elementName(code));
      const CAlarmLinkKind::Values& v = kind->values();
      writeSigned(e, "AlarmRecord", v.AlarmRecord);
      writeSigned(e, "TimeBefore", v.TimeBefore);
      writeSigned(e, "TimeAfter", v.TimeAfter);
      writeSigned(e, "Emap", v.Emap);
      writeSigned(e, "Capture", v.Capture);
      writeSigned(e, "Sound", v.Sound);
      for (const AlarmLinkPolicy& policy : kind->policies()) {
        XMLElement* p = e->InsertNewChildElement(kPolicy);
        writeUnsigned(p, "DevID", policy.DevID);
        writeSigned(p, "Channel", policy.Channel);
        writeSigned(p, "window", policy.window);
        writeSigned(p, "Prepoint", policy.Prepoint);
        writeSigned(p, "stayTime", policy.stayTime);
        writeUnsigned(p, "Decoder", policy.Decoder);
        writeSigned(p, "DecoderChanner", policy.DecoderChanner);
      }
    }
  }
}

// ---- Entries -----------------------------------------------------------------

CAlarmLinkDevice* CAlarmLinkConfig::findLink(uint32_t devId, int16_t channel, int16_t channelType) {
  const auto it = m_links.find(keyOf(devId, channel, channelType));
  return it == m_links.end() ? nullptr : &it->second;
}

bool CAlarmLinkConfig::hasLink(uint32_t devId, int16_t channel, int16_t channelType) const {
  return m_links.count(keyOf(devId, channel, channelType)) != 0;
}

// The map keeps its nodes in place, so the returned reference survives later additions. When the
// key exists, the entry is assigned over in the same node, and pointers handed out earlier then
// see the new, empty entry.
CAlarmLinkDevice& CAlarmLinkConfig::addLink(uint32_t devId, int16_t channel, int16_t channelType) {
  return m_links
      .insert_or_assign(keyOf(devId, channel, channelType), CAlarmLinkDevice(devId, channel, channelType))
      .first->second;
}

void CAlarmLinkConfig::insertLink(const CAlarmLinkDevice& entry) {
  m_links.insert_or_assign(keyOf(entry.DevID(), entry.Channel(), entry.ChannelType()), entry);
}

// The walk's key is left alone even if it names the removed entry, because nextLink needs only its
// position in the order.
int CAlarmLinkConfig::removeLink(uint32_t devId, int16_t channel, int16_t channelType) {
  return m_links.erase(keyOf(devId, channel, channelType)) ? 0 : -1;
}

void CAlarmLinkConfig::clearLinks() {
  m_links.clear();
  m_cursor.reset();
}

CAlarmLinkDevice* CAlarmLinkConfig::firstLink() {
  m_cursor.reset();
  return nextLink();
}

// Without a remembered key this starts at the first entry, otherwise at the first key greater than
// it. With "12:0:0", "2:0:0" and "3:0:0", removing "2:0:0" after it was handed out still leads to
// "3:0:0". An entry added below the remembered key is not visited in this walk.
CAlarmLinkDevice* CAlarmLinkConfig::nextLink() {
  // By key, so a removal during the walk never leaves it on a freed entry.
  const auto it = m_cursor ? m_links.upper_bound(*m_cursor) : m_links.begin();
  if (it == m_links.end()) {
    // Moves the key back to the last entry present. If "3:0:0" was given last and then removed,
    // the key becomes "2:0:0", so a "3:0:0" added again later is still found by the next call.
    if (!m_links.empty()) m_cursor = m_links.rbegin()->first;
    return nullptr;
  }
  m_cursor = it->first;
  return &it->second;
}

// ---- Alarm sets and copies ------------------------------------------------------

AlarmSetItem& CAlarmLinkConfig::addAlarmSet(int32_t kind) {
  AlarmSetItem item;
  item.kind = int16_t(kind);
  return m_alarmSets.insert_or_assign(kind, item).first->second;
}

AlarmSetItem* CAlarmLinkConfig::findAlarmSet(int32_t kind) {
  const auto it = m_alarmSets.find(kind);
  return it == m_alarmSets.end() ? nullptr : &it->second;
}

void CAlarmLinkConfig::clear() {
  clearLinks();
  m_alarmSets.clear();
}

// The remembered key belongs to the replaced entries, so the walk starts over. Copying from itself
// succeeds and keeps the walk's place. The file helper is not copied, so lastError still speaks of
// this store's own file work.
int CAlarmLinkConfig::copyFrom(const CAlarmLinkConfig* other) {
  if (!other) return -1;
  if (other != this) {
    m_links = other->m_links;
    m_alarmSets = other->m_alarmSets;
    m_cursor.reset();
  }
  return 0;
}

std::unique_ptr<CAlarmLinkConfig> CAlarmLinkConfig::clone() const {
  auto copy = std::make_unique<CAlarmLinkConfig>();
  copy->copyFrom(this);
  return copy;
}
