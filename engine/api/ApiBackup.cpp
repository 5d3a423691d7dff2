// Backup exports: the logged-in user's backup.xml and backupPeriod.xml
// through the data centre's stores; every change is written through.
#include <cstring>

#include "KelmClient.h"
#include "api/ApiGuard.h"
#include "core/util/TextRoutines.h"
#include "store/CDataCenter.h"
#include "store/xml/XmlFields.h"

namespace {

CDataCenter* dc() { return CDataCenter::Instance(); }

int exportResult(int storeResult) { return storeResult == XmlResult::kDone ? KELM_DONE : storeResult; }

// A caller's buffer and its capacity: both or neither, capacity not negative.
bool validBuffer(const void* buffer, const int* count) {
  return !count || (*count >= 0 && (*count == 0 || buffer));
}

bool validInput(const void* buffer, int count) {
  return count >= 0 && count <= KELM_MAX_BACKUP_ENTRIES && (count == 0 || buffer);
}

std::string fieldString(const char* field, size_t size, size_t maxBytes) {
  const QByteArray bytes = fieldBytes(field, size);
  return xmlfields::cutUtf8(std::string_view(bytes.constData(), size_t(bytes.size())), maxBytes);
}

}  // namespace

KELM_API int Kelm_Client_GetBackupPlan(Kelm_BackupPlan* plan, Kelm_BackupChannel* channels, int* channelCount,
                                       int32_t* disks, int* diskCount) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!plan || !validBuffer(channels, channelCount) || !validBuffer(disks, diskCount))
    return KELM_ERR_BAD_ARGUMENT;
  return dc()->xmlStores().withBackup([&](CXmlBackUpManager& store, CXmlBackupPeriodTimeManager&) {
    const CXmlBackUpManager::MainInfo& main = store.mainInfo();
    std::memset(plan, 0, sizeof(*plan));
    copyUtf8ToField(main.Name.data(), main.Name.size(), plan->Name, sizeof(plan->Name));
    plan->PacketTime = main.PacketTime;
    plan->Cover = main.Cover ? 1 : 0;
    plan->Reservetime = main.Reservetime;
    plan->Linkpackettime = main.Linkpackettime;
    if (channelCount) {
      int n = 0;
      for (const CXmlBackupChannel& c : store.channels()) {
        if (n >= *channelCount) break;
        Kelm_BackupChannel& out = channels[n++];
        std::memset(&out, 0, sizeof(out));
        out.DevID = c.DevID;
        out.ChannelNo = c.ChannelNo;
        out.ChannelType = c.channeltype;
        copyUtf8ToField(c.Name.data(), c.Name.size(), out.Name, sizeof(out.Name));
      }
      *channelCount = n;
    }
    if (diskCount) {
      int n = 0;
      for (const CXmlBackupDisk& d : store.disks()) {
        if (n >= *diskCount) break;
        disks[n++] = d.Diskid;
      }
      *diskCount = n;
    }
    return int(KELM_DONE);
  });
}

KELM_API int Kelm_Client_SetBackupPlan(const Kelm_BackupPlan* plan, const Kelm_BackupChannel* channels,
                                       int channelCount, const int32_t* disks, int diskCount) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!plan || !validInput(channels, channelCount) || !validInput(disks, diskCount))
    return KELM_ERR_BAD_ARGUMENT;
  return exportResult(dc()->xmlStores().changeBackupPlan([&](CXmlBackUpManager& store) {
    CXmlBackUpManager::MainInfo& main = store.mainInfo();
    main.Name = fieldString(plan->Name, sizeof(plan->Name), CXmlBackUpManager::kNameBytes);
    main.PacketTime = plan->PacketTime;
    main.Cover = plan->Cover != 0;
    main.Reservetime = plan->Reservetime;
    main.Linkpackettime = plan->Linkpackettime;
    store.clearChannels();
    for (int i = 0; i < channelCount; ++i) {
      const Kelm_BackupChannel& c = channels[i];
      store.addChannel(c.DevID, c.ChannelNo,
                       fieldString(c.Name, sizeof(c.Name), CXmlBackupChannel::kNameBytes), c.ChannelType);
    }
    store.clearDisks();
    for (int i = 0; i < diskCount; ++i) store.addDisk(disks[i]);
    return true;
  }));
}

KELM_API int Kelm_Client_GetBackupPeriods(Kelm_BackupPeriod* periods, int* count) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!count || !validBuffer(periods, count)) return KELM_ERR_BAD_ARGUMENT;
  return dc()->xmlStores().withBackup([&](CXmlBackUpManager&, CXmlBackupPeriodTimeManager& store) {
    int n = 0;
    for (const CXmlBackupWeek& week : store.weeks()) {
      for (const CXmlBackupPeriod& p : week.periods()) {
        if (n >= *count) break;
        periods[n++] = {week.WeekNo(), p.Status, p.StartTime, p.EndTime};
      }
    }
    *count = n;
    return int(KELM_DONE);
  });
}

KELM_API int Kelm_Client_SetBackupPeriods(const Kelm_BackupPeriod* periods, int count) {
  KELM_REQUIRE_ENGINE(KELM_ERR_BAD_ARGUMENT);
  if (!validInput(periods, count)) return KELM_ERR_BAD_ARGUMENT;
  return exportResult(dc()->xmlStores().changeBackupPeriods([&](CXmlBackupPeriodTimeManager& store) {
    store.clearWeeks();
    for (int i = 0; i < count; ++i) {
      const Kelm_BackupPeriod& p = periods[i];
      CXmlBackupWeek* week = store.findWeek(p.WeekNo);
      if (!week) week = &store.addWeek(p.WeekNo);
      week->addPeriod(int32_t(week->periods().size()), p.Status, p.StartTime, p.EndTime);
    }
    return true;
  }));
}
