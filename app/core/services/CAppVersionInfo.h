// The program's version information (version.txt) and the background check
// for a newer version.
//
// Threads: the constructor reads version.txt; start() (Instance does it)
// runs the checker thread (this QThread's run), which asks the engine (IUpdateCheck) about 1 s after
// the start and then about every 600 s, and emits updarad(true) when a newer
// version exists and the program is updatable. appInfo and runUpdate belong
// to the GUI thread; the last check's result sits under a mutex. stopChecking
// ends the loop promptly; the destructor stops and waits for the thread
// (the engine's check has its own deadline).
//
// The updater is a sibling program beside the executable; a missing updater
// is logged and reported as a false result of runUpdate, never a crash.
#pragma once

#include <QString>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "core/services/VersionFile.h"

class IUpdateCheck;

class CAppVersionInfo : public QThread {
  Q_OBJECT

 public:
  // One pass of the check loop.
  static constexpr std::chrono::milliseconds kPassInterval{100};
  // The loop checks on the pass after this many (about every 600 s) and
  // starts kFirstCheckAfter passes short of it (the first check about 1 s
  // after the start).
  static constexpr int kPassesPerCheck = 6000;
  static constexpr int kFirstCheckAfter = 10;
  // How long the destructor waits for the thread before it warns.
  static constexpr std::chrono::milliseconds kStopWait{200};
  // The updater's file name beside the program.
  static constexpr const char* kUpdaterName = "Updara";

  // The process-wide instance; the facade sets the environment first.
  static CAppVersionInfo* Instance();
  static void UnInstance();
  static void setEnvironment(const QString& appDir, IUpdateCheck* check);

  CAppVersionInfo(const QString& appDir, IUpdateCheck* check,
                  std::chrono::milliseconds passInterval = kPassInterval, QObject* parent = nullptr);
  ~CAppVersionInfo() override;

  const AppVersionRecord& appName() const { return m_appInfo; }
  const AppVersionRecord& appInfo() const { return m_appInfo; }
  const AppVersionRecord& recordPlanInfo() const { return m_recordPlanInfo; }
  bool versionFileFound() const { return m_versionFileFound; }
  AppVersionRecord updateInfo() const;
  bool isUpdatePending() const;
  int checksDone() const { return m_checksDone.load(); }

  // One check against the engine (checker thread; tests may call it).
  bool checkVersion();
  // Starts the updater with the newest version's name, the download folder,
  // the application name and the application folder; then no further checks
  // run. False when nothing is pending or the updater could not be started.
  bool runUpdate();
  void stopChecking();

 signals:
  void updarad(bool available);

 protected:
  void run() override;

 private:
  const QString m_appDir;
  IUpdateCheck* const m_check;
  const std::chrono::milliseconds m_passInterval;
  AppVersionRecord m_appInfo;
  AppVersionRecord m_recordPlanInfo;
  bool m_versionFileFound = false;

  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  AppVersionRecord m_updateInfo;
  bool m_updatePending = false;
  bool m_checking = true;
  std::atomic<int> m_checksDone{0};
};
