// Recording fakes of the services around the facade.
// Threads: the notice and the log writer may be called from engine threads,
// so they lock; the rest are GUI-thread only, as their interfaces say.
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <mutex>
#include <set>
#include <tuple>
#include <vector>

#include "IAlarmSound.h"
#include "IChannelStatus.h"
#include "IFacadeSettings.h"
#include "ILogWriter.h"
#include "IRunTimeData.h"
#include "core/INotice.h"

namespace facadetest {

// Keeps the notice texts in the order they arrive. texts() returns a copy taken under the lock, so
// a test can inspect it while engine threads add more.
class RecordingNotice : public INotice {
 public:
  void showNotice(const QString& text) override {
    std::lock_guard lock(m_mutex);
    m_texts << text;
  }
  QStringList texts() const {
    std::lock_guard lock(m_mutex);
    return m_texts;
  }

 private:
  mutable std::mutex m_mutex;
  QStringList m_texts;
};

// Records every entry; with a next writer (set before the facade gets this
// one) it also hands each entry and the saving days on, so a test can watch
// the entries and still have them stored where the program stores them.
class RecordingLogWriter : public ILogWriter {
 public:
  // The next writer is not owned and m_next is read without the lock, so it must be set before
  // entries arrive and must outlive this writer's use.
  void forwardTo(ILogWriter* next) { m_next = next; }
  int addLog(const Kelm_LogInfo& entry) override {
    {
      // The lock ends with this block, before the entry is handed on, so the next writer can take
      // its time or read entries() without blocking on this mutex.
      std::lock_guard lock(m_mutex);
      m_entries.push_back(entry);
    }
    // Without a next writer each entry is answered with 1; with one, its answer is passed back
    // unchanged.
    return m_next ? m_next->addLog(entry) : 1;
  }
  void setLogSavingDays(int days) override {
    {
      std::lock_guard lock(m_mutex);
      m_days = days;
    }
    if (m_next) m_next->setLogSavingDays(days);
  }
  std::vector<Kelm_LogInfo> entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
  }
  int days() const {
    std::lock_guard lock(m_mutex);
    return m_days;
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<Kelm_LogInfo> m_entries;
  int m_days = 0;
  ILogWriter* m_next = nullptr;
};

// Alarm switches chosen by the test; read concurrently by engine threads
// once the test has set them.
class FakeSettings : public DefaultFacadeSettings {
 public:
  // The sets hold the types that are switched on, so a type absent from them reads as disabled.
  // They have no lock: change them only while no engine thread reads them.
  std::set<int> alarms;
  std::set<int> sounds;
  bool autoPlay = true;
  int preRecord = 0;
  QString user = QStringLiteral("operator");
  bool alarmEnabled(int type) const override { return alarms.count(type) > 0; }
  bool alarmSoundEnabled(int type) const override { return sounds.count(type) > 0; }
  bool autoRealPlay() const override { return autoPlay; }
  int preRecordTime() const override { return preRecord; }
  int logSavingDays(const QString&) const override { return 45; }
  QString currentUserName() const override { return user; }
};

// Keeps plays, reconnects and resumes as plain lists that a test can fill or inspect directly.
// Adding never replaces an entry, so one window or channel can appear several times, and lookups
// return the oldest match. Lookups write to their out pointers only when they find something, and
// those pointers must not be null.
class FakeRunTimeData : public IRunTimeData {
 public:
  std::vector<PlayInfo> plays;
  std::vector<PlayInfo> reconnects;
  std::vector<PlayInfo> resumes;
  bool resume = false;
  std::set<int> talking;

  void addPlayInfo(int d, int c, int w, int s) override { plays.push_back({d, c, w, s}); }
  bool playInfoByWnd(int w, PlayInfo* out) const override {
    for (const PlayInfo& p : plays) {
      if (p.window == w) return *out = p, true;
    }
    return false;
  }
  bool playInfoByChannel(int d, int c, PlayInfo* out) const override {
    for (const PlayInfo& p : plays) {
      if (p.device == d && p.channel == c) return *out = p, true;
    }
    return false;
  }
  // Removes only the oldest match. If window 5 was added twice, one entry remains and
  // playInfoByWnd(5) still succeeds.
  void removePlayInfoByWnd(int w) override {
    removeFirst(plays, [&](const PlayInfo& p) { return p.window == w; });
  }
  void removePlayInfoByChannel(int d, int c) override {
    removeFirst(plays, [&](const PlayInfo& p) { return p.device == d && p.channel == c; });
  }
  void addReconnectInfo(int d, int c, int w, int s) override { reconnects.push_back({d, c, w, s}); }
  bool findReconnectInfo(int d, int c, int* w, int* s) const override {
    for (const PlayInfo& p : reconnects) {
      if (p.device == d && p.channel == c) return *w = p.window, *s = p.stream, true;
    }
    return false;
  }
  void removeReconnectInfo(int d, int c) override {
    // Unlike the play removals, this drops all entries of the channel, including repeated ones.
    std::erase_if(reconnects, [&](const PlayInfo& p) { return p.device == d && p.channel == c; });
  }
  bool isResumePreview() const override { return resume; }
  // Finding an entry also consumes it: with one resume stored for a channel, the first call
  // returns true and the second false. The values are copied out before the erase, which
  // invalidates the iterator.
  bool takeResumeInfo(int d, int c, int* w, int* s) override {
    for (auto it = resumes.begin(); it != resumes.end(); ++it) {
      if (it->device == d && it->channel == c) {
        *w = it->window;
        *s = it->stream;
        resumes.erase(it);
        return true;
      }
    }
    return false;
  }
  // Succeeds once for each device in talking; a repeated close returns false because the first one
  // removed the device.
  bool closeTalk(int device) override { return talking.erase(device) > 0; }
  QString soundPath() const override { return QStringLiteral("/sounds/en/"); }

 private:
  template <typename Pred>
  static void removeFirst(std::vector<PlayInfo>& list, Pred pred) {
    auto it = std::find_if(list.begin(), list.end(), pred);
    if (it != list.end()) list.erase(it);
  }
};

class FakeChannelStatus : public IChannelStatus {
 public:
  // Lists the exceptions only: a channel counts as online unless its device and channel pair is in
  // here.
  std::set<std::pair<int, int>> offline;
  bool isChannelOnline(int d, int c) const override { return offline.count({d, c}) == 0; }
};

// Sounds that play until the test finishes them.
class FakeSoundFactory : public IAlarmSoundFactory {
 public:
  // Reports each play and stop to its factory, so the factory must outlive the sounds it made. A
  // new sound counts as finished until it is played.
  struct Sound : IAlarmSound {
    FakeSoundFactory* owner;
    QString path;
    bool playing = false;
    Sound(FakeSoundFactory* o, QString p) : owner(o), path(std::move(p)) {}
    bool isFinished() const override { return !playing; }
    void play() override {
      playing = true;
      owner->played << path;
    }
    void stop() override {
      playing = false;
      owner->stopped << path;
    }
  };
  QStringList created;
  QStringList played;
  QStringList stopped;
  std::vector<Sound*> sounds;

  std::unique_ptr<IAlarmSound> create(const QString& path) override {
    created << path;
    auto sound = std::make_unique<Sound>(this, path);
    // The caller owns the sound and the factory keeps a plain pointer, so finishAll may run only
    // while all created sounds still exist.
    sounds.push_back(sound.get());
    return sound;
  }
  void finishAll() {
    // Changes only the flag, so a sound that ends by itself does not show up in stopped.
    for (Sound* s : sounds) s->playing = false;
  }
};

}  // namespace facadetest
