#include "facade/CMonitorProcess.h"

#include <QDateTime>

#include "core/CClientCore.h"
#include "core/EngineVocabulary.h"
#include "facade/CMonitorHandle.h"
#include "facade/FacadeLog.h"
#include "store/CTourInfoManager.h"

namespace {
// The preview a tour opens: wanted open, the spare word 1, the tour's decode
// flag, any other video in the window closed first, asked by no user.
constexpr int kWantOpen = 1;
constexpr int kSpare = 1;
constexpr int kTourDecodeFlag = 1;
constexpr bool kCloseFirst = true;
constexpr int kNoUserSource = 0;

QString timeText(int64_t seconds) { return QDateTime::fromSecsSinceEpoch(seconds).toString(Qt::ISODate); }
}  // namespace

CMonitorProcess::CMonitorProcess(CMonitorHandle& monitor) : CMonitorProcess(monitor, Services()) {}

CMonitorProcess::CMonitorProcess(CMonitorHandle& monitor, Services services)
    : m_monitor(monitor), m_services(std::move(services)) {}

CMonitorProcess::~CMonitorProcess() { stopTour(); }

void CMonitorProcess::startTour() {
  m_running.store(true);
  start(QThread::InheritPriority);
}

void CMonitorProcess::stopTour() {
  {
    std::lock_guard lock(m_wakeMutex);
    m_running.store(false);
  }
  m_wake.notify_all();
  wait();
}

int64_t CMonitorProcess::now() const {
  return m_services.now ? m_services.now() : QDateTime::currentSecsSinceEpoch();
}

std::vector<Kelm_ProjectInfo> CMonitorProcess::projects(int group) const {
  if (m_services.projects) return m_services.projects(group);
  auto tours = CTourInfoManager::lease();
  return tours ? tours->projectsSnapshot(group) : std::vector<Kelm_ProjectInfo>{};
}

bool CMonitorProcess::pause(std::chrono::milliseconds interval) {
  std::unique_lock lock(m_wakeMutex);
  m_wake.wait_for(lock, interval, [this] { return !m_running.load(); });
  return m_running.load();
}

void CMonitorProcess::run() {
  m_nextSwitch = now();
  while (m_running.load()) {
    runProjects();
    pause(m_services.checkInterval);
  }
}

void CMonitorProcess::runProjects() {
  qCDebug(lcFacade) << "$$$$$$$$$changeTime" << timeText(m_nextSwitch) << "currentDateTime"
                    << timeText(now());
  const int group = m_group.load();
  for (const Kelm_ProjectInfo& project : projects(group)) {
    if (!m_running.load()) break;
    // The store's snapshot is already of the group; a project of another
    // group is never shown whatever the source gives.
    if (group != kEveryGroup && project.GroupID != group) continue;
    bool shown = false;
    while (!shown && m_running.load()) {
      const int64_t t = now();
      if (m_nextSwitch < t) {
        showProject(project);
        m_nextSwitch = t + project.StayTime;
        shown = true;
        qCDebug(lcFacade) << "$$$$$$$$$changeTime" << timeText(m_nextSwitch) << "currentDateTime"
                          << timeText(now());
      }
      pause(m_services.checkInterval);
    }
  }
  qCDebug(lcFacade) << "$$$$$$$$$$$$$$$$$$$$$$$$$$CMonitorProcess Thread Exit$$$$$$$$$$$$$$$$$$$$$$$$";
}

void CMonitorProcess::showProject(const Kelm_ProjectInfo& project) {
  const int first = m_firstWindow.load();
  for (int n = 0; n < kPageWindows; ++n) {
    m_monitor.CloseVideobyWnd(first + n, 0, 0);
    pause(m_services.windowPace);
  }
  CClientCore::postAppEvent(AppEvents::TourLayoutChanged, 0, 0, project.WindowMode, 0, 0, 0);
  qCDebug(lcFacade) << "$$$$$$CMonitorProcess Project ID = " << project.TourIndex << "$$$$$$$$$$$$$";
  for (int n = 0; n < kPageWindows; ++n) {
    const ProjectWindow& w = project.Windows[n];
    if (w.isValid) {
      qCDebug(lcFacade) << "$$$$$$CMonitorProcess OpenVideo DevID" << w.DeviceID << "channel" << w.Channel
                        << "$$$$$$$$$$$$$$$$$$$$$$$$";
      m_monitor.startPreview(w.DeviceID, w.Channel, first + n, w.Stream, kWantOpen, kSpare, kTourDecodeFlag,
                             kCloseFirst, kNoUserSource);
    }
    pause(m_services.windowPace);
  }
}
