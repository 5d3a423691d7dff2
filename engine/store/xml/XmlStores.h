// The data centre's XML stores, each with its own lock (the two backup
// stores share one), and the per-user handling that they share: a change of user empties all of them, and the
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
#include "store/xml/CXmlBackUpManager.h"
#include "store/xml/CXmlBackupPeriodTimeManager.h"
#include "store/xml/CXmlDrivesInfo.h"
#include "store/xml/CXmlUserInfo.h"
#include "store/xml/CXmlUserList.h"
#include "store/xml/XMLMonitorScheme.h"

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

  // ---- Backup plan (backup.xml and backupPeriod.xml of the user folder) -----
  // The load step: starts both stores anew (nothing of the previous user's
  // values stays) and reads the folder's two files; their results are in
  // the error log.
  void loadBackupConfig(const QString& userFolder);
  // Runs f(plan, periods) under the backup lock; its result.
  template <class F>
  auto withBackup(F&& f) {
    std::lock_guard lock(m_backupLock);
    return f(m_backupPlan, m_backupPeriods);
  }
  // Runs change on a copy of a store and, when it gives true, writes the
  // copy to the file the store was loaded from and keeps it; the store is
  // unchanged when the file cannot be written. 0 (also for false), -101 no
  // file loaded (no user), -102.
  template <class F>
  int changeBackupPlan(F&& change) {
    std::lock_guard lock(m_backupLock);
    return changeCopy(m_backupPlan, change);
  }
  template <class F>
  int changeBackupPeriods(F&& change) {
    std::lock_guard lock(m_backupLock);
    return changeCopy(m_backupPeriods, change);
  }

  // ---- Monitor scheme, user list, user info, drive list ----------------------
  // Held for the program; nothing in the engine loads or saves them (their
  // files have no fixed name). Runs f(scheme, userList, userInfo, drives)
  // under their lock; its result.
  template <class F>
  auto withSchemeAndLists(F&& f) {
    std::lock_guard lock(m_listsLock);
    return f(m_scheme, m_userList, m_userInfo, m_drives);
  }

 private:
  template <class Store, class F>
  static int changeCopy(Store& store, F& change) {
    if (store.path().isEmpty()) return XmlResult::kNoPath;
    Store copy = store;
    if (!change(copy)) return XmlResult::kDone;
    const int result = copy.save();
    if (result == XmlResult::kDone) store = std::move(copy);
    return result;
  }

  std::mutex m_alarmLinkLock;
  CAlarmLinkConfig m_alarmLinks;
  std::mutex m_backupLock;
  CXmlBackUpManager m_backupPlan;
  CXmlBackupPeriodTimeManager m_backupPeriods;
  std::mutex m_listsLock;
  XMLMonitorScheme m_scheme;
  CXmlUserList m_userList;
  CXmlUserInfo m_userInfo;
  CXmlDrivesInfo m_drives;
};
