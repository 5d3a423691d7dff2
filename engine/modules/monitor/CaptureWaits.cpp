#include "modules/monitor/CaptureWaits.h"

#include <algorithm>

#include "modules/monitor/CMonitorMdl.h"
#include "modules/monitor/RealPlaySession.h"

namespace {
// A session opened for a capture that a window has taken over since: it is
// the window's now, and the capture's end must not close it.
bool takenOver(const RealPlaySession& s) {
  return s.isOpen() && s.decodeChannelIndex() != CMonitorMdl::kCaptureWindow;
}
}  // namespace

CaptureWaits::CaptureWaits(CMonitorMdl& module, int boundMs)
    : m_module(module),
      m_boundMs(boundMs),
      m_worker([this] { pass(); }, std::chrono::milliseconds(CMonitorMdl::kCapturePollMs),
               [this] { return idle(); }) {}

CaptureWaits::~CaptureWaits() { stop(); }

bool CaptureWaits::add(const SessionMap::Lock&, const QString& key, int device, int channel,
                       const ProcessMessage& request, const QString& path, const RealPlaySession* playing) {
  {
    std::lock_guard guard(m_mutex);
    if (m_stopped.load()) return false;
    // A capture of a channel that already waits shares that wait and its
    // stream; a wait on a session since replaced is not joined.
    auto it = std::find_if(m_waits.begin(), m_waits.end(), [&](const Wait& w) {
      return w.key == key && (!w.started || (playing && w.serial == playing->serial()));
    });
    if (it == m_waits.end()) {
      if (playing && !playing->awaitsFirstPicture()) return false;
      Wait wait;
      wait.key = key;
      wait.device = device;
      wait.channel = channel;
      if (playing) {
        wait.started = true;
        wait.serial = playing->serial();
      }
      m_waits.push_back(std::move(wait));
      it = m_waits.end() - 1;
    }
    // The bound counts from the request, also while the capture waits for
    // its turn on the capture channel: a channel that other captures keep
    // busy must not hold this one back without end.
    it->captures.push_back({request, path, Clock::now() + std::chrono::milliseconds(m_boundMs.load())});
    ++m_waiting;
    // Under the list's mutex, so a stop cannot slip in between.
    m_worker.startWorker();
  }
  m_worker.wake();
  return true;
}

void CaptureWaits::stop() {
  {
    std::lock_guard guard(m_mutex);
    m_stopped.store(true);
  }
  m_worker.stopWorker();
  pass();  // with no worker left: every wait ends here
}

bool CaptureWaits::idle() const {
  std::lock_guard guard(m_mutex);
  return m_waits.empty();
}

void CaptureWaits::pass() {
  std::vector<Answer> answers;
  {
    SessionMap& sessions = m_module.sessions();
    auto lock = sessions.lock();
    std::vector<Wait> started, queued, left;
    {
      // add needs the map's lock too: nothing joins while this pass runs.
      std::lock_guard guard(m_mutex);
      for (Wait& w : m_waits) (w.started ? started : queued).push_back(std::move(w));
      m_waits.clear();
    }
    const bool stopping = m_stopped.load() || m_module.stopRequested();
    // Waits on a stream first: one that ends may free the capture channel.
    for (Wait& w : started)
      if (attempt(lock, w, stopping, answers)) left.push_back(std::move(w));
    bool channelTaken = std::any_of(left.begin(), left.end(), [](const Wait& w) { return w.temporary; });
    for (Wait& w : queued) {
      if (stopping) {
        end(lock, w, false, answers);
        continue;
      }
      const RealPlaySession* s = sessions.find(lock, w.key);
      if (channelTaken && !(s && s->isOpen())) {
        // Its turn on the capture channel comes, unless its bound passes first.
        if (expire(w, answers)) left.push_back(std::move(w));
        continue;
      }
      if (!begin(lock, w, answers)) continue;
      channelTaken = channelTaken || w.temporary;
      if (attempt(lock, w, false, answers)) left.push_back(std::move(w));
    }
    std::lock_guard guard(m_mutex);
    m_waits = std::move(left);
  }
  for (Answer& a : answers) m_module.replyTo(a.request, a.result);
}

bool CaptureWaits::begin(const SessionMap::Lock& held, Wait& wait, std::vector<Answer>& answers) {
  SessionMap& sessions = m_module.sessions();
  RealPlaySession* s = sessions.find(held, wait.key);
  if (!s)
    s = sessions.insert(held, wait.key,
                        m_module.newSession(wait.device, wait.channel, CMonitorMdl::kCaptureWindow));
  wait.started = true;
  wait.serial = s->serial();
  wait.temporary = !s->isOpen();
  if (wait.temporary && !s->OpenVideo(nullptr, CMonitorMdl::kCaptureWindow)) {
    end(held, wait, true, answers);
    return false;
  }
  return true;
}

bool CaptureWaits::expire(Wait& wait, std::vector<Answer>& answers) {
  const auto now = Clock::now();
  std::vector<Capture> waiting;
  for (Capture& c : wait.captures) {
    if (now >= c.deadline)
      answer(c, CMonitorMdl::kFailed, answers);
    else
      waiting.push_back(std::move(c));
  }
  wait.captures = std::move(waiting);
  return !wait.captures.empty();  // a wait that never began has no stream to close
}

bool CaptureWaits::attempt(const SessionMap::Lock& held, Wait& wait, bool stopping,
                           std::vector<Answer>& answers) {
  RealPlaySession* s = m_module.sessions().find(held, wait.key);
  if (!s || s->serial() != wait.serial) {
    end(held, wait, false, answers);  // closed meanwhile: what it was is not touched again
    return false;
  }
  if (stopping || !s->isOpen()) {
    end(held, wait, true, answers);
    return false;
  }
  // A stream opened for the captures is tried until the bound (also when a
  // window has taken it over since); one that played already only until it
  // shows its first picture: one that shows pictures and still fails has
  // failed.
  const bool mayWait = wait.temporary || s->awaitsFirstPicture();
  const auto now = Clock::now();
  std::vector<Capture> waiting;
  for (Capture& c : wait.captures) {
    if (s->CapturePicture(c.path) == 1)
      answer(c, CMonitorMdl::kDone, answers);
    else if (!mayWait || now >= c.deadline)
      answer(c, CMonitorMdl::kFailed, answers);
    else
      waiting.push_back(std::move(c));
  }
  wait.captures = std::move(waiting);
  if (!wait.captures.empty()) return true;
  end(held, wait, true, answers);
  return false;
}

void CaptureWaits::end(const SessionMap::Lock& held, Wait& wait, bool mayClose,
                       std::vector<Answer>& answers) {
  for (Capture& c : wait.captures) answer(c, CMonitorMdl::kFailed, answers);
  wait.captures.clear();
  if (!mayClose || !wait.temporary) return;
  const RealPlaySession* s = m_module.sessions().find(held, wait.key);
  // Recordings started on the stream meanwhile end with their notices.
  if (s && !takenOver(*s)) m_module.closeDeviceSession(held, wait.key);
}

void CaptureWaits::answer(Capture& capture, int result, std::vector<Answer>& answers) {
  answers.push_back({std::move(capture.request), result});
  --m_waiting;  // before the answer is posted: who hears it sees the count
}
