/*
 * Answers the playback code's calls to its connection, decode channels, listener and environment
 * from values and refusal flags a test sets beforehand, and keeps what was asked as text lines or
 * stored reports. An opened transfer is kept under its handle with the callbacks it came with, so
 * a test can later fire positions or data into it until it is stopped. The environment lends out
 * the connection and creates one decode channel per window, all of them writing to its one
 * journal, which preserves the order of calls across windows. Shared state is guarded by a mutex
 * in each object, and the connection runs callbacks only after releasing its own.
 */
#include "PlaybackFakes.h"

#include <algorithm>
#include <cstring>
#include <future>

namespace playbacktest {

namespace {
// The fixed-size field may be filled to its last byte with no terminator, so the length is capped
// at the field's size.
std::string fieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }
}  // namespace

// ---- CallJournal -------------------------------------------------------------

void CallJournal::add(const std::string& line) {
  std::lock_guard lock(m_mutex);
  m_lines.push_back(line);
}

// Hands out a copy, so a test can walk the lines while other threads go on adding.
std::vector<std::string> CallJournal::lines() const {
  std::lock_guard lock(m_mutex);
  return m_lines;
}

std::vector<std::string> CallJournal::starting(const std::string& prefix) const {
  std::vector<std::string> out;
  // The rfind from position 0 can match only at the start of the line: "seek" finds "seek 3 30s
  // 0k" but not a line with "seek" further in. An empty prefix matches each line.
  for (const std::string& line : lines())
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

// Compares whole lines, so "fast 1" is not found in a journal that holds only "fast 10".
bool CallJournal::contains(const std::string& line) const {
  const std::vector<std::string> all = lines();
  return std::find(all.begin(), all.end(), line) != all.end();
}

void CallJournal::clear() {
  std::lock_guard lock(m_mutex);
  m_lines.clear();
}

// ---- FakePlaybackConnection ----------------------------------------------------

int32_t FakePlaybackConnection::open(const std::string& line, PlaybackPosCallback position,
                                     RealPlayDataCallback data, void* user) {
  // The line is written before the refusal is checked, so a refused attempt shows up in the
  // journal just like a successful one.
  m_journal.add(line);
  // Zero means no transfer; DownLoadByTime relies on this to skip its early report and the name.
  if (refuseTransfers) return 0;
  const int32_t handle = m_nextHandle++;
  std::lock_guard lock(m_mutex);
  m_transfers[handle] = Transfer{position, data, user};
  return handle;
}

// Shared by both kinds of stop. The line carries the handle, as in "stop play 3", and is written
// even when the stop is refused.
bool FakePlaybackConnection::end(const std::string& what, int32_t handle) {
  m_journal.add(what + " " + std::to_string(handle));
  // A refused stop leaves the transfer registered, so report and sendData still reach its
  // callbacks.
  if (refuseStop) return false;
  std::lock_guard lock(m_mutex);
  // Erasing an unknown handle removes nothing, so stopping the same transfer twice gives true and
  // then false.
  return m_transfers.erase(handle) > 0;
}

// Copies the transfer under the lock and calls back after releasing it, so the callback may stop
// this very transfer, which takes the same mutex. A stop that comes between the copy and the call
// does not hold the call back, so the user pointer has to outlive it.
void FakePlaybackConnection::report(int32_t handle, int32_t total, int32_t current) {
  Transfer t;
  {
    std::lock_guard lock(m_mutex);
    auto it = m_transfers.find(handle);
    if (it == m_transfers.end()) return;
    t = it->second;
  }
  if (t.position) t.position(handle, total, current, t.user);
}

// Returns -1 for an unknown or stopped handle, 0 for a transfer opened without a data callback, as
// both kinds of download are, and otherwise what the callback returns. The lock is released before
// the call, as in report.
int FakePlaybackConnection::sendData(int32_t handle, const std::vector<uint8_t>& data) {
  Transfer t;
  {
    std::lock_guard lock(m_mutex);
    auto it = m_transfers.find(handle);
    if (it == m_transfers.end()) return -1;
    t = it->second;
  }
  return t.data ? t.data(handle, 0, data.data(), uint32_t(data.size()), t.user) : 0;
}

bool FakePlaybackConnection::hasTransfer(int32_t handle) const {
  std::lock_guard lock(m_mutex);
  return m_transfers.count(handle) > 0;
}

// Answers the most recent search, under that query's device id. The count is passed on as given
// and not taken from the list, so a test can send a special value with an empty list, which
// arrives as a null pointer.
void FakePlaybackConnection::deliver(const std::vector<RecordFileItem>& items, int32_t count) {
  RecordSearchCallback callback;
  void* user;
  int32_t device;
  {
    std::lock_guard lock(m_mutex);
    callback = m_search;
    user = m_searchUser;
    device = m_query.deviceId;
  }
  if (callback) callback(device, items.empty() ? nullptr : items.data(), count, user);
}

RecordQuery FakePlaybackConnection::lastQuery() const {
  std::lock_guard lock(m_mutex);
  return m_query;
}

// Only remembers the search; nothing is answered until the test calls deliver. A later search
// replaces the earlier one's query and callback.
int FakePlaybackConnection::FindRecordFile(RecordQuery query, RecordSearchCallback callback, void* user) {
  m_journal.add("search " + std::to_string(query.channel));
  std::lock_guard lock(m_mutex);
  m_query = query;
  m_search = callback;
  m_searchUser = user;
  return 0;
}

int32_t FakePlaybackConnection::PlaybackByRecordFile(int32_t login, int channel,
                                                     const LocalRecordFileEntry* entry,
                                                     PlaybackPosCallback position, RealPlayDataCallback data,
                                                     void* user, void*) {
  return open("play file " + fieldText(entry->FilePath, sizeof entry->FilePath) + " login " +
                  std::to_string(login) + " ch " + std::to_string(channel),
              position, data, user);
}

// The device picks the file name here: the caller gives a folder and gets the name back through
// the buffer, unlike DownLoadByRecordFile, which is given the full path.
int32_t FakePlaybackConnection::DownLoadByTime(int32_t, int channel, int32_t begin, int32_t end,
                                               char* nameBuffer, const char* folder,
                                               PlaybackPosCallback position, int, void* user) {
  const int32_t handle = open("download time ch " + std::to_string(channel) + " " + std::to_string(begin) +
                                  "-" + std::to_string(end) + " into " + folder,
                              position, nullptr, user);
  // Makes a position report race with this call's return, so the callback can run before the
  // caller has learned the handle or the name has been written.
  if (handle && reportWhileOpening) {
    std::promise<void> begun;
    std::future<void> reporting = begun.get_future();
    // The future has to be taken before the promise moves into the lambda, and the lambda is
    // mutable because set_value changes the promise.
    m_reporters.emplace_back([this, handle, begun = std::move(begun)]() mutable {
      begun.set_value();
      report(handle, kOpeningTotal, kOpeningCurrent);
    });
    // Waits only until the thread is running, not until its report is done. Waiting for the report
    // would deadlock if the callback needed a lock that the caller of this method holds.
    reporting.wait();
  }
  // Writes at most 31 characters and pads a shorter name with zeros up to that length. A name of
  // 31 or more gets no terminator here, so the caller's buffer must already hold a zero after
  // them.
  if (handle && nameBuffer) std::strncpy(nameBuffer, timeDownloadName.c_str(), 31);
  return handle;
}

// Has to run before the object goes away: the threads call report on it, and destroying a
// std::thread that is still joinable ends the program.
void FakePlaybackConnection::joinReporters() {
  for (std::thread& t : m_reporters) t.join();
  m_reporters.clear();
}

// Passes no data callback, so sendData on such a handle returns 0 and only positions can be
// reported.
int32_t FakePlaybackConnection::DownLoadByRecordFile(int32_t, int channel, const LocalRecordFileEntry* entry,
                                                     const char* path, PlaybackPosCallback position,
                                                     void* user) {
  return open("download file " + fieldText(entry->FilePath, sizeof entry->FilePath) + " ch " +
                  std::to_string(channel) + " to " + path,
              position, nullptr, user);
}

int32_t FakePlaybackConnection::PlaybackByTime(int32_t, int channel, int32_t begin, int32_t end,
                                               PlaybackPosCallback position, RealPlayDataCallback data,
                                               void* user, int, void*) {
  return open(
      "play time ch " + std::to_string(channel) + " " + std::to_string(begin) + "-" + std::to_string(end),
      position, data, user);
}

// The flag that refuses a pause refuses speed changes too, while a seek has a flag of its own. The
// line is written either way.
bool FakePlaybackConnection::PlayBackPause(int32_t play, int, int, bool pause) {
  m_journal.add(std::string(pause ? "pause " : "resume ") + std::to_string(play));
  return !refuseControl;
}

bool FakePlaybackConnection::StopPlayBack(int32_t play, int, int) { return end("stop play", play); }
bool FakePlaybackConnection::StopDownLoad(int32_t download, int, int) {
  return end("stop download", download);
}

// Both units go into the line: play 3 with value 30 and bytes 0 gives "seek 3 30s 0k".
bool FakePlaybackConnection::PlayBackSeek(int32_t play, int value, int bytes, int, int) {
  m_journal.add("seek " + std::to_string(play) + " " + std::to_string(value) + "s " + std::to_string(bytes) +
                "k");
  return !refuseSeek;
}

// Success is 1 and refusal 0, not a bool. The line holds the level but no handle, so level 2 reads
// "fast 2" whichever playback it was for.
int FakePlaybackConnection::PlayBackFast(int32_t, int, int level) {
  m_journal.add("fast " + std::to_string(level));
  return refuseControl ? 0 : 1;
}

int FakePlaybackConnection::PlayBackSlow(int32_t, int, int level) {
  m_journal.add("slow " + std::to_string(level));
  return refuseControl ? 0 : 1;
}

// ---- FakeDecodeChannel -----------------------------------------------------------

void FakeDecodeChannel::note(const std::string& what) {
  // Puts the port first, so lines from several windows can be told apart, as in "channel 2 pause
  // 1".
  m_journal.add("channel " + std::to_string(GetPort()) + " " + what);
}

// Stores the time as six 32-bit numbers, year first, in the layout GetPlayDateTime copies out:
// 2024-03-05 09:07:02 becomes 2024, 3, 5, 9, 7, 2. An invalid QDateTime has year 0, which reads
// there as nothing displayed.
void FakeDecodeChannel::setDisplayed(const QDateTime& t) {
  std::lock_guard lock(m_timeMutex);
  const int32_t fields[6] = {t.date().year(), t.date().month(),  t.date().day(),
                             t.time().hour(), t.time().minute(), t.time().second()};
  std::memcpy(m_displayed, fields, sizeof fields);
}

void FakeDecodeChannel::SetPlayWnd(void* window) { m_playWnd = window; }

void FakeDecodeChannel::SetDisplayRegion(void*, int x1, int y1, int x2, int y2, int a, int b, int enable,
                                         int) {
  note("region " + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," +
       std::to_string(y2) + " " + std::to_string(a) + "," + std::to_string(b) + " " + std::to_string(enable));
}

bool FakeDecodeChannel::open(int, int32_t vendor, int live) {
  note("open " + std::to_string(vendor) + " live " + std::to_string(live));
  // A refused open is still in the journal but leaves the vendor and the open state as they were.
  if (refuseOpen) return false;
  m_vendor = vendor;
  m_open = true;
  return true;
}

bool FakeDecodeChannel::close(int) {
  note("close");
  m_open = false;
  return true;
}

bool FakeDecodeChannel::StartPreview(int) {
  note("start");
  return !refuseStart;
}

bool FakeDecodeChannel::Stop(int, int) {
  note("stop");
  return true;
}

// Counts the bytes even while the channel is closed; only the return value tells whether it was
// open. Input is left out of the journal.
bool FakeDecodeChannel::InputData(int, const uint8_t*, uint32_t length, int, int, int, int) {
  bytesIn += int(length);
  return m_open;
}

bool FakeDecodeChannel::Pause(int, int pause) {
  note("pause " + std::to_string(pause));
  return true;
}

// One flag refuses single frames in both directions, and the attempt is noted first.
bool FakeDecodeChannel::NextFrame(int) {
  note("next");
  return !refuseFrames;
}

bool FakeDecodeChannel::PrevFrame(int) {
  note("prev");
  return !refuseFrames;
}

bool FakeDecodeChannel::OpenSound(int) {
  note("sound on");
  return true;
}

bool FakeDecodeChannel::CloseSound(int) {
  note("sound off");
  return true;
}

bool FakeDecodeChannel::ResetStreamBuffer(int) {
  note("reset stream");
  return true;
}

bool FakeDecodeChannel::ClearBuffers(int) {
  note("clear");
  return true;
}

bool FakeDecodeChannel::GetPlayDateTime(int, int kind, void* record, int size, int* needed) {
  // Set before the checks, so a caller whose buffer is too small still learns the size: six fields
  // of 4 bytes are 24.
  if (needed) *needed = 24;
  std::lock_guard lock(m_timeMutex);
  // Year 0 marks that no time has been set, so the caller sees a failure and its record stays
  // untouched.
  if (kind != 1 || size < 24 || m_displayed[0] == 0) return false;
  std::memcpy(record, m_displayed, 24);
  return true;
}

// ---- FakeListener --------------------------------------------------------------

void FakeListener::OnRuntimeNotify(int kind, CPlaybackSession* session, int value) {
  // The path is copied now because the session may be gone when the test looks at the report; the
  // stored pointer then serves only for comparison. A null session gives an empty path.
  std::lock_guard lock(m_mutex);
  m_reports.push_back(Report{kind, value, session, session ? session->path() : std::string()});
}

std::vector<Report> FakeListener::reports() const {
  std::lock_guard lock(m_mutex);
  return m_reports;
}

std::vector<int> FakeListener::values(int kind) const {
  std::vector<int> out;
  for (const Report& r : reports())
    if (r.kind == kind) out.push_back(r.value);
  return out;
}

void FakeListener::clear() {
  std::lock_guard lock(m_mutex);
  m_reports.clear();
}

// ---- FakeEnvironment -----------------------------------------------------------

FakeEnvironment::FakeEnvironment() : local(QDate(2024, 3, 5), QTime(9, 7, 2)) {}

// Gives the device the one vendor for which connection returns the link. Adding the same id again
// replaces the entry, which is how a login can change.
void FakeEnvironment::addDevice(int32_t id, const std::string& name, int32_t login) {
  std::lock_guard lock(m_mutex);
  m_devices[id] = PlaybackDevice{id, login, kVendor, name};
}

void FakeEnvironment::removeDevice(int32_t id) {
  std::lock_guard lock(m_mutex);
  m_devices.erase(id);
}

// Keeps a copy under the request's key; putting the same key again replaces it, current index
// included.
void FakeEnvironment::putFileRequest(const PlaybackFileRequest& request) {
  std::lock_guard lock(m_mutex);
  m_files[request.key] = request;
}

void FakeEnvironment::putTimeRequest(const TimeRangeRequest& request) {
  std::lock_guard lock(m_mutex);
  m_times[request.handle] = request;
}

// The cast holds because decodeChannel creates only FakeDecodeChannel objects. Asking for a window
// not seen before creates its channel, and a negative window gives null.
FakeDecodeChannel* FakeEnvironment::channelOf(int windowId) {
  return static_cast<FakeDecodeChannel*>(decodeChannel(windowId));
}

std::vector<RaisedEvent> FakeEnvironment::events() const {
  std::lock_guard lock(m_mutex);
  return m_events;
}

// Returns 0 for a window whose session was never set, the same as for one set to 0.
int32_t FakeEnvironment::windowSession(int windowId) const {
  std::lock_guard lock(m_mutex);
  auto it = m_windowSessions.find(windowId);
  return it == m_windowSessions.end() ? 0 : it->second;
}

void FakeEnvironment::addSurface(int32_t handle, void* surface) {
  std::lock_guard lock(m_mutex);
  m_surfaces[handle] = surface;
}

// Hands out a copy and leaves out untouched when the key is unknown.
bool FakeEnvironment::fileRequest(int32_t key, PlaybackFileRequest& out) {
  std::lock_guard lock(m_mutex);
  auto it = m_files.find(key);
  if (it == m_files.end()) return false;
  out = it->second;
  return true;
}

bool FakeEnvironment::timeRequest(int32_t key, TimeRangeRequest& out) {
  std::lock_guard lock(m_mutex);
  auto it = m_times.find(key);
  if (it == m_times.end()) return false;
  out = it->second;
  return true;
}

std::optional<PlaybackDevice> FakeEnvironment::device(int32_t deviceId) {
  std::lock_guard lock(m_mutex);
  auto it = m_devices.find(deviceId);
  if (it == m_devices.end()) return std::nullopt;
  return it->second;
}

// All devices share one link. Setting noConnection gives null even for the known vendor.
ISocketInterFace* FakeEnvironment::connection(int32_t vendor) {
  return vendor == kVendor && !noConnection ? &link : nullptr;
}

media::CDecodeChannel* FakeEnvironment::decodeChannel(int windowId) {
  if (windowId < 0) return nullptr;
  std::lock_guard lock(m_mutex);
  // The map slot is created empty on first use and filled below, so later calls for the window get
  // the same channel. The unique_ptr keeps the channel's address fixed while the map grows.
  std::unique_ptr<FakeDecodeChannel>& slot = m_channels[windowId];
  if (!slot) slot = std::make_unique<FakeDecodeChannel>(windowId, journal);
  return slot.get();
}

void FakeEnvironment::postAppEvent(AppEvent event, int a3, int a4, int a5, intptr_t pointer, intptr_t a7,
                                   int a8) {
  RaisedEvent e{event.category, event.event, a3, a4, a5, {}, a7, a8};
  // The text is copied because the caller's buffer need not outlive the call. Any non-zero pointer
  // is read as a terminated string, so events raised through here must not point to other data.
  if (pointer) e.text = reinterpret_cast<const char*>(pointer);
  std::lock_guard lock(m_mutex);
  m_events.push_back(e);
}

void FakeEnvironment::setWindowSession(int windowId, int32_t handle) {
  std::lock_guard lock(m_mutex);
  m_windowSessions[windowId] = handle;
}

void FakeEnvironment::setFilePlaybackWindow(int windowId, const PlaybackWindow& window) {
  std::lock_guard lock(m_mutex);
  m_playbackWindows[windowId] = window;
}

std::vector<int> FakeEnvironment::resetWindows() const {
  std::lock_guard lock(m_mutex);
  return m_resetWindows;
}

// Returns -1 for an unknown key, which cannot be mistaken for the first file at index 0.
int32_t FakeEnvironment::currentIndex(int32_t key) const {
  std::lock_guard lock(m_mutex);
  auto it = m_files.find(key);
  return it == m_files.end() ? -1 : it->second.currentIndex;
}

std::optional<PlaybackWindow> FakeEnvironment::filePlaybackWindow(int windowId) {
  std::lock_guard lock(m_mutex);
  auto it = m_playbackWindows.find(windowId);
  if (it == m_playbackWindows.end()) return std::nullopt;
  return it->second;
}

// Moves the stored request, so a copy handed out earlier by fileRequest keeps its old index. The
// index is not compared with the number of files.
bool FakeEnvironment::advanceFileRequest(int32_t key) {
  std::lock_guard lock(m_mutex);
  auto it = m_files.find(key);
  if (it == m_files.end()) return false;
  ++it->second.currentIndex;
  return true;
}

// The window is forgotten, so filePlaybackWindow finds nothing until it is set again. The id is
// recorded on each call, so repeated resets and resets of unknown windows can be counted.
void FakeEnvironment::resetWindow(int windowId) {
  std::lock_guard lock(m_mutex);
  m_playbackWindows.erase(windowId);
  m_resetWindows.push_back(windowId);
}

void* FakeEnvironment::surface(int32_t handle) {
  std::lock_guard lock(m_mutex);
  auto it = m_surfaces.find(handle);
  return it == m_surfaces.end() ? nullptr : it->second;
}

QDateTime FakeEnvironment::localNow() {
  std::lock_guard lock(m_mutex);
  return local;
}

LocalRecordFileEntry fileEntry(int channel, int32_t begin, int32_t end, int32_t sizeKb,
                               const std::string& name) {
  LocalRecordFileEntry e;
  // Clears the whole entry first, so fields not set below are zero and FilePath ends in a zero.
  std::memset(&e, 0, sizeof e);
  // The cast keeps the low eight bits, so channels 0 to 255 survive and 256 would become 0.
  e.Channel = uint8_t(channel);
  e.StartTime = begin;
  e.EndTime = end;
  e.FileSize = sizeKb;
  // Copies one byte less than the field holds, so a longer name is cut and the zero from the
  // memset remains as its terminator.
  std::strncpy(e.FilePath, name.c_str(), sizeof e.FilePath - 1);
  return e;
}

}  // namespace playbacktest
