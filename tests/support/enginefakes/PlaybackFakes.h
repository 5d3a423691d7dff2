// Doubles for testing the playback facade over the real bus: a playback
// window's decode channel that keeps what it is told and answers as a test
// sets it, and a factory that puts a real CPlaybackHandle with that channel
// into a running engine beside scripted modules.
#pragma once

#include <QMutex>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MonitorFakes.h"
#include "facade/CPlaybackHandle.h"

namespace kelmtest {

class FakePlaybackMedia : public IPlaybackMedia {
 public:
  // Answers; windows without a channel answer false everywhere.
  std::set<int> channels;
  bool openOk = true;
  bool playOk = true;
  bool stepOk = true;
  bool snapshotOk = true;
  bool convertOk = true;

  void setTime(int window, int64_t t, float position) {
    QMutexLocker lock(&m_mutex);
    m_time[window] = t;
    m_position[window] = position;
  }
  std::vector<std::string> calls() const {
    QMutexLocker lock(&m_mutex);
    return m_calls;
  }
  size_t count(const std::string& call) const {
    QMutexLocker lock(&m_mutex);
    size_t n = 0;
    for (const auto& c : m_calls) n += c == call;
    return n;
  }
  void clear() {
    QMutexLocker lock(&m_mutex);
    m_calls.clear();
  }
  // Plays the window's file to its end, as the player reports it.
  void endFile(int window) {
    FileEnd onEnd;
    {
      QMutexLocker lock(&m_mutex);
      onEnd = m_fileEnds[window];
    }
    if (onEnd) onEnd(window);
  }
  // Reports a conversion's progress, as the converter does.
  void convertProgress(int64_t done, int64_t total) {
    if (m_convert) m_convert(done, total);
  }

  bool hasChannel(int w) override { return channels.count(w) != 0; }
  bool openFile(int w, int32_t provider, const char* path) override {
    add("open " + std::to_string(w) + " " + std::to_string(provider) + " " + path);
    return hasChannel(w) && openOk;
  }
  bool play(int w, void* surface) override {
    add("play " + std::to_string(w) + (surface ? " surface" : " none"));
    return hasChannel(w) && playOk;
  }
  void stopFile(int w) override { add("stop " + std::to_string(w)); }
  bool sound(int w, bool on) override {
    add("sound " + std::to_string(w) + (on ? " on" : " off"));
    return hasChannel(w);
  }
  bool pause(int w, bool p) override {
    add("pause " + std::to_string(w) + (p ? " 1" : " 0"));
    return hasChannel(w);
  }
  bool faster(int w) override {
    add("fast " + std::to_string(w));
    return hasChannel(w);
  }
  bool slower(int w) override {
    add("slow " + std::to_string(w));
    return hasChannel(w);
  }
  bool setPosition(int w, float fraction) override {
    add("pos " + std::to_string(w) + " " + std::to_string(int(fraction * 1000 + 0.5f)));
    return hasChannel(w);
  }
  float position(int w) override {
    QMutexLocker lock(&m_mutex);
    return m_position[w];
  }
  int64_t currentTime(int w) override {
    QMutexLocker lock(&m_mutex);
    return m_time[w];
  }
  bool step(int w, bool forward) override {
    add("step " + std::to_string(w) + (forward ? " next" : " prev"));
    return hasChannel(w) && stepOk;
  }
  bool snapshot(int w, const char* path) override {
    add("snapshot " + std::to_string(w) + " " + path);
    return hasChannel(w) && snapshotOk;
  }
  bool pictureSize(int w, int* width, int* height) override {
    if (!hasChannel(w)) return false;
    *width = 352;
    *height = 288;
    return true;
  }
  void displayRegion(int w, void* surface, const int v[6], bool enable) override {
    std::string s = "region " + std::to_string(w) + (surface ? " surface" : " none");
    for (int i = 0; i < 6; ++i) s += " " + std::to_string(v[i]);
    add(s + (enable ? " on" : " off"));
  }
  void watchFileEnd(int w, FileEnd onEnd) override {
    QMutexLocker lock(&m_mutex);
    m_fileEnds[w] = std::move(onEnd);
  }
  bool convertToAvi(const char* source, const char* target, ConvertProgress progress) override {
    add(std::string("convert ") + source + " " + target);
    m_convert = std::move(progress);
    return convertOk;
  }
  void cancelConversion() override { add("cancel"); }

 private:
  void add(const std::string& call) {
    QMutexLocker lock(&m_mutex);
    m_calls.push_back(call);
  }

  mutable QMutex m_mutex;
  std::vector<std::string> m_calls;
  std::map<int, int64_t> m_time;
  std::map<int, float> m_position;
  std::map<int, FileEnd> m_fileEnds;
  ConvertProgress m_convert;
};

// The engine's factory with a real playback facade (its worker off unless
// asked, so tests drive progress rounds and file ends themselves) over
// scripted modules.
class PlaybackFactory : public MonitorFactory {
 public:
  FakePlaybackMedia* media = nullptr;
  // Spans the local record index knows: start -> end, for any channel.
  std::map<int64_t, int64_t> spans;

  explicit PlaybackFactory(bool withWorker = false) {
    CPlaybackHandle::Services s;
    auto m = std::make_unique<FakePlaybackMedia>();
    media = m.get();
    s.media = std::move(m);
    s.clock = [this] { return now; };
    s.findRecordSpan = [this](int, int, int64_t start, int64_t* startOut, int64_t* endOut) {
      auto it = spans.find(start);
      if (it == spans.end()) return false;
      *startOut = it->first;
      *endOut = it->second;
      return true;
    };
    s.startWorker = withWorker;
    m_playback = std::make_unique<CPlaybackHandle>(std::move(s));
  }

  CPlaybackHandle& playback() { return *m_playback; }

  IFacadeSink* facade(FacadeKind kind) override {
    if (kind == FacadeKind::Playback) return m_playback.get();
    return MonitorFactory::facade(kind);
  }

 private:
  std::unique_ptr<CPlaybackHandle> m_playback;
};

}  // namespace kelmtest
