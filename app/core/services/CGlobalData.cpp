#include "core/services/CGlobalData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <memory>

#include "core/services/DeviceListExport.h"
#include "core/services/ILivePages.h"
#include "core/services/PreviewFile.h"
#include "core/services/ServicesLog.h"

namespace {
constexpr const char* kPreviewFile = "/preview.xml";
// preview.xml is a handful of elements; a larger file is not one of ours.
constexpr qint64 kMaxPreviewBytes = 1 << 20;
// The first monitor page's function page id; monitor page n is id n + 2.
constexpr int kFirstMonitorPageId = 2;

std::unique_ptr<CGlobalData>& instance() {
  static std::unique_ptr<CGlobalData> data;
  return data;
}

template <typename List, typename Pred>
void eraseFirst(List& list, Pred pred) {
  const auto it = std::find_if(list.begin(), list.end(), pred);
  if (it != list.end()) list.erase(it);
}
}  // namespace

CGlobalData* CGlobalData::Instance() {
  if (!instance()) instance() = std::make_unique<CGlobalData>();
  return instance().get();
}

void CGlobalData::UnInstance() { instance().reset(); }

bool CGlobalData::isPageOpened(int page) const { return validPage(page) && m_pageOpen[size_t(page)]; }
void CGlobalData::setPageOpened(int page, bool open) {
  if (validPage(page)) m_pageOpen[size_t(page)] = open;
}
int CGlobalData::pageWndCount(int page) const { return validPage(page) ? m_pageWndCount[size_t(page)] : 0; }
void CGlobalData::setPageWndCount(int page, int count) {
  if (validPage(page)) m_pageWndCount[size_t(page)] = count;
}

void CGlobalData::addPlayInfo(int device, int channel, int window, int stream, bool record, bool audio) {
  m_playList.push_back({device, channel, window, stream, record, audio});
}

std::optional<WindowPlayInfo> CGlobalData::playInfoByChannel(int device, int channel) const {
  for (const auto& p : m_playList)
    if (p.deviceId == device && p.channel == channel) return p;
  return std::nullopt;
}

std::optional<WindowPlayInfo> CGlobalData::playInfoByWnd(int window) const {
  for (const auto& p : m_playList)
    if (p.window == window) return p;
  return std::nullopt;
}

void CGlobalData::removePlayInfoByWnd(int window) {
  eraseFirst(m_playList, [&](const WindowPlayInfo& p) { return p.window == window; });
}

void CGlobalData::removePlayInfoByChannel(int device, int channel) {
  eraseFirst(m_playList,
             [&](const WindowPlayInfo& p) { return p.deviceId == device && p.channel == channel; });
}

void CGlobalData::removePlayInfoByDevice(int device) {
  std::erase_if(m_playList, [&](const WindowPlayInfo& p) { return p.deviceId == device; });
}

void CGlobalData::addResumeInfo(int device, int channel, int window, int stream, bool record, bool audio) {
  m_resumeList.push_back({device, channel, window, stream, record, audio});
}

std::optional<ResumeInfo> CGlobalData::takeResumeInfo(int device, int channel) {
  const auto it = std::find_if(m_resumeList.begin(), m_resumeList.end(), [&](const ResumeInfo& r) {
    return r.deviceId == device && r.channel == channel;
  });
  if (it == m_resumeList.end()) return std::nullopt;
  const ResumeInfo found = *it;
  m_resumeList.erase(it);
  return found;
}

void CGlobalData::addReconnectInfo(const ReconnectInfo& info) { m_reconnectList.push_back(info); }

std::optional<ReconnectInfo> CGlobalData::findReconnectInfo(int device, int channel) const {
  for (const auto& r : m_reconnectList)
    if (r.deviceId == device && r.channel == channel) return r;
  return std::nullopt;
}

void CGlobalData::removeReconnectInfo(int device, int channel) {
  std::erase_if(m_reconnectList,
                [&](const ReconnectInfo& r) { return r.deviceId == device && r.channel == channel; });
}

void CGlobalData::addDeviceTalkState(const DeviceTalkState& state) {
  m_talkStates.emplace(state.deviceId, state);
}

void CGlobalData::removeDevice(int device) {
  m_talkStates.erase(device);
  removePlayInfoByDevice(device);
}

DeviceTalkState* CGlobalData::deviceTalkState(int device) {
  const auto it = m_talkStates.find(device);
  return it == m_talkStates.end() ? nullptr : &it->second;
}

std::vector<int> CGlobalData::knownDevices() const {
  std::vector<int> ids;
  for (const auto& [id, state] : m_talkStates) ids.push_back(id);
  return ids;
}

bool CGlobalData::exportDeviceXml(const QString& path, IDeviceDirectory& directory) const {
  return DeviceListExport::write(path, knownDevices(), directory, [] { QCoreApplication::processEvents(); });
}

bool CGlobalData::savePreview(const QString& userFolder) const {
  PreviewFile::Layout layout;
  layout.pageOpen = m_pageOpen;
  layout.windowCount = m_pageWndCount;
  layout.playing = m_playList;
  qCDebug(lcServices) << "savePreview:" << m_playList.size() << "playing windows";
  QSaveFile file(userFolder + QLatin1String(kPreviewFile));
  if (!file.open(QIODevice::WriteOnly) || file.write(PreviewFile::write(layout)) < 0 || !file.commit()) {
    qCWarning(lcServices) << "savePreview: cannot write" << file.fileName() << file.errorString();
    return false;
  }
  return true;
}

int CGlobalData::loadPreview(const QString& userFolder, ILivePages& pages) {
  QFile file(userFolder + QLatin1String(kPreviewFile));
  if (!file.exists()) return 0;
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPreviewBytes) {
    qCWarning(lcServices) << "loadPreview: cannot read" << file.fileName() << "; nothing restored";
    return 0;
  }
  QStringList problems;
  const auto result = PreviewFile::read(file.readAll(), &problems);
  for (const QString& problem : problems)
    qCWarning(lcServices) << "loadPreview:" << file.fileName() << problem << "; skipped";
  if (!result) return 0;
  int added = 0;
  for (const PreviewFile::Page& page : result->pages) {
    const int pageId = page.pageNo + kFirstMonitorPageId;
    pages.showFunctionPage(pageId);
    if (page.windowCount > 0) pages.setLiveWindowCount(pageId, page.windowCount);
    for (const WindowPlayInfo& w : page.windows) {
      addResumeInfo(w.deviceId, w.channel, w.window, w.streamType, w.record, w.audio);
      ++added;
    }
  }
  return added;
}

void CGlobalData::startAutoTour(ILivePages& pages) {
  pages.showFunctionPage(kFirstMonitorPageId);
  pages.toggleTour(kFirstMonitorPageId);
}

void CGlobalData::createFunctionPages(ILivePages& pages) {
  struct StartPage {
    int id;
    const char* name;
  };
  // System configuration, record plan, local and remote playback, device
  // manager, then monitor page 1, which ends current.
  constexpr StartPage kStartPages[] = {{12, "Widget_SystemConfig"}, {51, "Widget_RecordPlan"},
                                       {8, "Widget_PlaybackLocal"}, {7, "Widget_Playback"},
                                       {6, "Widget_DeviceManager"}, {2, "Widget_Monitor1"}};
  QElapsedTimer all;
  all.start();
  for (const StartPage& page : kStartPages) {
    QElapsedTimer one;
    one.start();
    pages.showFunctionPage(page.id);
    qCDebug(lcServices) << page.name << "Time" << (page.id == kFirstMonitorPageId ? all : one).elapsed();
  }
}
