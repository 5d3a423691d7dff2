// The data centre's XML stores, each with its own lock, and the per-user
// handling that they share: a change of user empties all of them, and the
// start-up load reads the user's alarmlink.xml, backup.xml and
// backupPeriod.xml into them after every login.
//
// Threads: any. Each store is used only inside its with...() call, which
// holds that store's lock for the whole call; nothing in a store is reached
// otherwise, so no pointer into one leaves its lock. No call holds two locks.
#pragma once

#include <QString>
#include <mutex>

#include "store/xml/CAlarmLinkConfig.h"

class XmlStores {
 public:
  // Empties every store (a change of user: nothing of one user may be
  // visible to the next).
  void clear();

  // ---- Alarm links (alarmlink.xml of the user folder) ----------------------
  // The load step: empties the store and reads the folder's file. The
  // store's result (-102 for a missing or refused file, which leaves it
  // empty).
  int loadAlarmLinks(const QString& userFolder);
  // Writes the store to the folder's file: 0, -101 no folder, -102 not written.
  int saveAlarmLinks(const QString& userFolder);
  bool hasAlarmLink(uint32_t devId, int16_t channel, int16_t channelType);
  // Runs f(store) under the alarm-link lock; its result.
  template <class F>
  auto withAlarmLinks(F&& f) {
    std::lock_guard lock(m_alarmLinkLock);
    return f(m_alarmLinks);
  }
  // Runs change(store) and saves the folder's file under the lock. When
  // change gives false nothing is written; when the file cannot be written
  // the store is put back as it was. 0 (also for false), -101 or -102.
  template <class F>
  int changeAlarmLinks(const QString& userFolder, F&& change) {
    std::lock_guard lock(m_alarmLinkLock);
    if (userFolder.isEmpty()) return XmlResult::kNoPath;
    const auto before = m_alarmLinks.clone();
    if (!change(m_alarmLinks)) return XmlResult::kDone;
    const int result = m_alarmLinks.save(alarmLinkPath(userFolder));
    if (result != XmlResult::kDone) m_alarmLinks.copyFrom(before.get());
    return result;
  }

  static QString alarmLinkPath(const QString& userFolder);

 private:
  std::mutex m_alarmLinkLock;
  CAlarmLinkConfig m_alarmLinks;
};
