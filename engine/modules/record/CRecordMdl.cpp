#include "modules/record/CRecordMdl.h"

#include "KelmChannelCounts.h"
#include "core/EngineVocabulary.h"
#include "core/IRecordingControl.h"
#include "modules/ModulesLog.h"
#include "store/CDataCenter.h"
#include "store/CRecordPlanManager.h"
#include "store/CRecordPlanSettings.h"
#include "store/CStorageManager.h"

namespace {

CRecordPlanSettings& settings() { return *CRecordPlanSettings::Instance(); }

int dataCentreClientType() {
  CDataCenter* dc = CDataCenter::current();
  return dc ? dc->clientType() : 0;
}

void reloadFromDataCentre() {
  if (CDataCenter* dc = CDataCenter::current()) dc->loadRecordPlanServiceSettings();
}

int recycleFromIndex() {
  auto storage = CStorageManager::lease();
  return storage ? storage->removeOldestFiles() : 0;
}

// The week plans of the plan channels of the data centre's devices, device
// by device, channel by channel.
std::vector<Kelm_RecordPlanTime> plansOfDevices() {
  std::vector<Kelm_RecordPlanTime> plans;
  CDataCenter* dc = CDataCenter::current();
  auto store = CRecordPlanManager::lease();
  if (!dc || !store) return plans;
  const int devices = dc->deviceCount();
  for (int i = 0; i < devices; ++i) {
    Kelm_DeviceInfo device;
    if (!dc->deviceAt(i, &device)) continue;
    const int channels = Kelm_ChannelTotal(device);
    for (int channel = 0; channel < channels; ++channel) {
      if (store->slotOf(device.ID, channel, CRecordPlanManager::kFromMemory) <= 0) continue;
      Kelm_RecordPlanTime plan{};
      if (store->weekPlanOf(&plan, device.ID, channel, CRecordPlanManager::kFromMemory))
        plans.push_back(plan);
    }
  }
  return plans;
}

CRecordMdl::Services withDefaults(CRecordMdl::Services s) {
  if (!s.monitor) s.monitor = [] { return static_cast<IRecordingControl*>(nullptr); };
  if (!s.clientType) s.clientType = dataCentreClientType;
  if (!s.reloadServiceSettings) s.reloadServiceSettings = reloadFromDataCentre;
  if (!s.freeMb) s.freeMb = RecordDiskChoice::freeSpaceMb;
  if (!s.now) s.now = [] { return QDateTime::currentDateTime(); };
  if (!s.recycle) s.recycle = recycleFromIndex;
  if (!s.servicePlans) s.servicePlans = plansOfDevices;
  return s;
}

}  // namespace

CRecordMdl::CRecordMdl(CProcessBase* router) : CRecordMdl(router, Services()) {}

CRecordMdl::CRecordMdl(CProcessBase* router, Services services)
    : CProcessBase(router, false), m_services(withDefaults(std::move(services))) {
  m_planWorker.setCallback(&CRecordMdl::planEntry, this);
  m_diskWorker.setCallback(&CRecordMdl::diskCheckEntry, this);
  m_recycleWorker.setCallback(&CRecordMdl::recycleEntry, this);
}

CRecordMdl::~CRecordMdl() {
  stopRecordThread();
  // The scheduler ends within its pass and the recycler after its round (or
  // at once when idle); neither is deleted while it runs.
  m_planWorker.wait();
  m_recycleWorker.wait();
}

void CRecordMdl::startRecordThread() {
  if (m_diskWorker.isRunning()) return;
  m_stop.store(false);
  m_diskWorker.start(QThread::InheritPriority);
}

void CRecordMdl::stopRecordThread() {
  {
    std::lock_guard lock(m_wakeMutex);
    m_stop.store(true);
  }
  m_wake.notify_all();
  m_diskWorker.wait();
}

bool CRecordMdl::pause(std::chrono::milliseconds interval) {
  std::unique_lock lock(m_wakeMutex);
  m_wake.wait_for(lock, interval, [this] { return m_stop.load(); });
  return !m_stop.load();
}

bool CRecordMdl::isService() const { return m_services.clientType() == kServiceClient; }

void CRecordMdl::stopAllRecordings() {
  if (IRecordingControl* monitor = m_services.monitor()) monitor->stopAllRecordings();
}

void CRecordMdl::postDiskFull() {
  ClientEvent body;
  body.code() = BusCode::RecordDiskFull;
  body.kind() = MessageKind::Notification;
  ProcessMessage message(body, ModuleId::Monitor, ModuleId::Application);
  postMessage(message);
}

// ---- Disk check -----------------------------------------------------------------

void CRecordMdl::CheckDiskProcess() {
  bool sawDisks = false;
  while (!m_stop.load()) {
    if (!pause(checkDisksOnce(&sawDisks))) break;
  }
  qCDebug(lcRecordMdl) << "CRecordMdl::CheckDiskProcess End";
}

std::chrono::milliseconds CRecordMdl::checkDisksOnce(bool* sawDisks) {
  const bool service = isService();
  QStringList disks;
  int64_t reserveMb = 0;
  bool overwrite = false;
  if (service) {
    m_services.reloadServiceSettings();
    const CRecordPlanSettings::ServiceSettings s = settings().serviceSettings();
    disks = s.disks;
    reserveMb = int64_t(s.diskReserveSpace) * kMbPerGb;
    overwrite = s.overWrite;
  } else {
    const LocalRecordSettings s = settings().localSettings();
    disks = settings().localDisks();
    reserveMb = s.LeaveSpace;
    overwrite = s.IsCover != 0;
  }

  const RecordDiskChoice::Result choice = RecordDiskChoice::choose(disks, reserveMb, m_services.freeMb);
  if (!choice.sawDisks) {
    // The disks were taken away: nothing may go on recording into them.
    if (*sawDisks) {
      settings().setDiskReady(false);
      stopAllRecordings();
      *sawDisks = false;
    }
    return m_services.noDiskPause;
  }
  *sawDisks = true;

  std::chrono::milliseconds wait = m_services.diskCheckPause;
  if (choice.margin <= 0) {
    qCWarning(lcRecordMdl) << "CRecordMdl::CheckDiskProcess: no record disk has room above its reserve";
    settings().setDiskReady(false);
    stopAllRecordings();
    postDiskFull();
    settings().setRecordFolder(QString());
    // The full case waits twice: once here, once as no disk chosen below.
    if (!pause(m_services.diskCheckPause)) return wait;
  }
  if (overwrite && choice.margin <= RecordDiskChoice::kComfortMarginMb) wakeRecycler();
  if (choice.disk.isEmpty()) {
    settings().setRecordFolder(QString());
    return wait;
  }

  const QString folder = RecordDiskChoice::recordFolder(
      choice.disk, QLatin1String(service ? kServiceFolderName : kLocalFolderName));
  if (folder == settings().recordFolder()) {
    if (!settings().diskReady()) settings().setDiskReady(true);
  } else {
    settings().setRecordFolder(folder);
    settings().setDiskReady(true);
    if (!m_planWorker.isRunning()) m_planWorker.start(QThread::InheritPriority);
  }
  return wait;
}

// ---- Plan scheduler ---------------------------------------------------------------

void CRecordMdl::RecordPlanProcess() {
  for (int pass = 0; !m_stop.load(); ++pass) {
    if (pass % kPassesPerRound == 0 && settings().diskReady()) {
      IRecordingControl* monitor = m_services.monitor();
      if (monitor && isService()) {
        for (const Kelm_RecordPlanTime& plan : m_services.servicePlans()) {
          if (m_stop.load()) break;
          settings().checkPlanTime(plan, m_services.now(), *monitor);
        }
      } else if (monitor) {
        settings().applyWindowPlans(m_services.now(), *monitor);
      }
    }
    if (!pause(m_services.schedulerPass)) break;
  }
}

// ---- Recycler ---------------------------------------------------------------------

void CRecordMdl::wakeRecycler() {
  {
    std::lock_guard lock(m_wakeMutex);
    m_recycleWanted = true;
  }
  m_wake.notify_all();
  if (!m_recycleWorker.isRunning()) m_recycleWorker.start(QThread::InheritPriority);
}

void CRecordMdl::RecycleProcess() {
  for (;;) {
    {
      std::unique_lock lock(m_wakeMutex);
      m_wake.wait(lock, [this] { return m_stop.load() || m_recycleWanted; });
      if (m_stop.load()) break;
      m_recycleWanted = false;
    }
    const int removed = m_services.recycle();
    qCDebug(lcRecordMdl) << "CRecordMdl::RecycleProcess removed" << removed << "record files";
  }
  qCDebug(lcRecordMdl) << "CRecordMdl::RecycleProcess End";
}
