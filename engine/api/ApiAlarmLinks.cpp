// Alarm-link exports: the logged-in user's alarmlink.xml through the data
// centre's store, under its lock; every change is written through.
#include <cstring>
#include <limits>

#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "core/util/TextRoutines.h"
#include "store/CDataCenter.h"
#include "store/xml/XmlFields.h"

namespace {

CDataCenter* dc() { return CDataCenter::Instance(); }

// The ids of a channel as the store keeps them; false when out of range.
struct ChannelKey {
  uint32_t devId = 0;
  int16_t channel = 0;
  int16_t channelType = 0;
};

// Checked before the casts in makeKey: 65537 cast to int16_t would become 1 and name another
// channel.
bool fitsInt16(int value) {
  return value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max();
}

// A negative device id is refused because the store's id is unsigned, where -1 would turn into
// 4294967295. key is written only on success.
bool makeKey(int32_t deviceId, int channel, int channelType, ChannelKey& key) {
  if (deviceId < 0 || !fitsInt16(channel) || !fitsInt16(channelType)) return false;
  key = {uint32_t(deviceId), int16_t(channel), int16_t(channelType)};
  return true;
}

bool validKind(int kind) { return kind >= 0 && kind < AlarmLinkKindCode::kCount; }

// A store result as the export gives it: 1 for done, else the store's code.
int exportResult(int storeResult) { return storeResult == XmlResult::kDone ? KELM_DONE : storeResult; }

// The values go to AlarmLinkPolicy's members by position, so this order has to follow the struct's
// declaration.
AlarmLinkPolicy fromRecord(const Kelm_AlarmLinkPolicy& p) {
  return {p.DevID, p.Channel, p.Prepoint, p.Window, p.StayTime, p.Decoder, p.DecoderChanner};
}

Kelm_AlarmLinkPolicy toRecord(const AlarmLinkPolicy& p) {
  Kelm_AlarmLinkPolicy r;
  // Zeroed first, so that bytes no assignment below reaches do not carry stack contents to the
  // caller.
  std::memset(&r, 0, sizeof(r));
  r.DevID = p.DevID;
  r.Channel = p.Channel;
  r.Prepoint = p.Prepoint;
  r.Window = p.window;
  r.DecoderChanner = p.DecoderChanner;
  r.StayTime = p.stayTime;
  r.Decoder = p.Decoder;
  return r;
}

}  // namespace

// count goes both ways: the room in policies on entry, the number copied on return. A null count
// means no room, and then only the record is filled. With room for 2 and 5 policies stored, the
// first 2 are copied, *count stays 2 and the result is still KELM_DONE, so a full array may not be
// the whole list.
KELM_API int Kelm_Client_GetAlarmLink(int32_t deviceId, int channel, int channelType, int kind,
                                      Kelm_AlarmLinkKind* record, Kelm_AlarmLinkPolicy* policies,
                                      int* count) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  ChannelKey key;
  if (!record || !validKind(kind) || !makeKey(deviceId, channel, channelType, key))
    return KELM_ERR_BAD_ARGUMENT;
  const int capacity = count ? *count : 0;
  if (capacity < 0 || (capacity > 0 && !policies)) return KELM_ERR_BAD_ARGUMENT;
  // entry and found point into the store, so all that the caller gets is copied out inside the
  // callback, while the lock is held.
  return dc()->xmlStores().withAlarmLinks([&](CAlarmLinkConfig& store) {
    CAlarmLinkDevice* entry = store.findLink(key.devId, key.channel, key.channelType);
    const CAlarmLinkKind* found = entry ? entry->findKind(int16_t(kind)) : nullptr;
    // An unknown channel and a channel without this kind give the same answer; the record is left
    // as the caller passed it.
    if (!found) {
      if (count) *count = 0;
      // The casts give each return the same type, which a lambda's deduced return type requires.
      return int(KELM_NOT_FOUND);
    }
    const CAlarmLinkKind::Values& v = found->values();
    std::memset(record, 0, sizeof(*record));
    record->Kind = found->kind();
    record->Emap = v.Emap;
    record->Capture = v.Capture;
    record->Sound = v.Sound;
    record->AlarmRecord = v.AlarmRecord;
    record->TimeBefore = v.TimeBefore;
    record->TimeAfter = v.TimeAfter;
    int copied = 0;
    for (const AlarmLinkPolicy& p : found->policies()) {
      if (copied >= capacity) break;
      policies[copied++] = toRecord(p);
    }
    if (count) *count = copied;
    return int(KELM_DONE);
  });
}

// Builds the complete kind from the caller's records first, then finds or makes the channel's
// entry and copies the kind into it. The kind's number comes from the record, not from a parameter
// of its own. A count of 0 is valid, needs no policies array and gives a kind without policies.
KELM_API int Kelm_Client_SetAlarmLink(int32_t deviceId, int channel, int channelType,
                                      const Kelm_AlarmLinkKind* record, const Kelm_AlarmLinkPolicy* policies,
                                      int count) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  ChannelKey key;
  if (!record || !validKind(record->Kind) || !makeKey(deviceId, channel, channelType, key) || count < 0 ||
      count > KELM_MAX_ALARM_LINK_POLICIES || (count > 0 && !policies))
    return KELM_ERR_BAD_ARGUMENT;
  CAlarmLinkKind kind(record->Kind);
  kind.values() = {record->Emap,        record->Capture,    record->Sound,
                   record->AlarmRecord, record->TimeBefore, record->TimeAfter};
  for (int i = 0; i < count; ++i) kind.addPolicy(fromRecord(policies[i]));
  return exportResult(dc()->xmlStores().changeAlarmLinks(dc()->userDataPath(), [&](CAlarmLinkConfig& store) {
    CAlarmLinkDevice* entry = store.findLink(key.devId, key.channel, key.channelType);
    // Added only when the lookup finds none, so a second kind set for the same channel joins the
    // entry the first one made.
    if (!entry) entry = &store.addLink(key.devId, key.channel, key.channelType);
    entry->addKind(kind.kind()).copyFrom(&kind);
    return true;
  }));
}

// Removes one kind of a channel's link, or the channel's whole entry when kind is -1. That value
// has to be tested ahead of validKind(), which refuses negatives.
KELM_API int Kelm_Client_RemoveAlarmLink(int32_t deviceId, int channel, int channelType, int kind) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  constexpr int kWholeEntry = -1;
  ChannelKey key;
  if ((kind != kWholeEntry && !validKind(kind)) || !makeKey(deviceId, channel, channelType, key))
    return KELM_ERR_BAD_ARGUMENT;
  bool removed = false;
  const int result = dc()->xmlStores().changeAlarmLinks(dc()->userDataPath(), [&](CAlarmLinkConfig& store) {
    if (kind == kWholeEntry) {
      removed = store.removeLink(key.devId, key.channel, key.channelType) == 0;
    } else {
      CAlarmLinkDevice* entry = store.findLink(key.devId, key.channel, key.channelType);
      // The store's remove calls answer 0 for success; a missing entry leaves removed false
      // without a call.
      removed = entry && entry->removeKind(int16_t(kind)) == 0;
    }
    return removed;
  });
  // The store's own result comes first: removed is set inside the callback, before it is known how
  // the whole change ended.
  if (result != XmlResult::kDone) return result;
  return removed ? KELM_DONE : KELM_NOT_FOUND;
}

// These settings are kept per alarm kind, with no device or channel in the lookup. item is written
// only when the kind is found.
KELM_API int Kelm_Client_GetAlarmSetItem(int kind, Kelm_AlarmSetItem* item) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!item || !validKind(kind)) return KELM_ERR_BAD_ARGUMENT;
  return dc()->xmlStores().withAlarmLinks([&](CAlarmLinkConfig& store) {
    const AlarmSetItem* found = store.findAlarmSet(kind);
    if (!found) return int(KELM_NOT_FOUND);
    std::memset(item, 0, sizeof(*item));
    item->Kind = found->kind;
    item->Enable = found->Enable;
    item->Sound = found->Sound;
    item->Capture = found->Capture;
    copyUtf8ToField(found->SoundPath.data(), found->SoundPath.size(), item->SoundPath,
                    sizeof(item->SoundPath));
    return int(KELM_DONE);
  });
}

KELM_API int Kelm_Client_SetAlarmSetItem(const Kelm_AlarmSetItem* item) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!item || !validKind(item->Kind)) return KELM_ERR_BAD_ARGUMENT;
  // Read with the field's size as the bound, so the read does not rest on a terminator alone.
  const QByteArray path = fieldBytes(item->SoundPath, sizeof(item->SoundPath));
  return exportResult(dc()->xmlStores().changeAlarmLinks(dc()->userDataPath(), [&](CAlarmLinkConfig& store) {
    AlarmSetItem& stored = store.addAlarmSet(item->Kind);
    stored.Enable = item->Enable;
    stored.Sound = item->Sound;
    stored.Capture = item->Capture;
    // Cut to the store's own limit, kSoundPathBytes, whatever the size of the record's field.
    stored.SoundPath = xmlfields::cutUtf8(std::string_view(path.constData(), size_t(path.size())),
                                          AlarmSetItem::kSoundPathBytes);
    return true;
  }));
}
