// Only one copy of the program runs per data root. The first instance holds
// a lock file in the data root and listens on a local socket; a later
// instance finds the lock held, tells the user that the program is running,
// asks the first instance through the socket to come to the front and ends.
//
// A lock file left behind by a program that crashed is taken over: the lock
// records its owner's process id, and a lock whose owner no longer runs is
// stale (QLockFile). The socket of a crashed owner is removed by the next
// owner before it listens, since only the lock's owner listens.
//
// Threads: GUI thread; the socket's requests arrive through the event loop
// (no polling thread).
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

class SingleInstanceGuard : public QObject {
  Q_OBJECT

 public:
  enum class Result {
    First,   // this instance holds the guard
    Second,  // another instance holds it
    Failed   // the lock file cannot be made (the data root is not writable)
  };

  // The request a second instance sends.
  static constexpr char kRaiseRequest[] = "123";
  // How long a second instance waits for the first to take its request: the
  // first answers from its event loop, which never waits on a device.
  static constexpr int kRequestTimeoutMs = 3000;

  SingleInstanceGuard(const QString& applicationName, const QString& dataRoot, QObject* parent = nullptr);
  ~SingleInstanceGuard() override;

  // Takes the lock and listens. Once First, later calls answer First.
  Result acquire();
  // Second instance: asks the first to come to the front. False when the
  // first could not be reached (it has just ended).
  bool requestRaise();
  // Releases the lock and stops listening (before a restart starts the next
  // instance).
  void release();
  bool isHeld() const;

  QString lockFilePath() const { return m_lockPath; }
  QString serverName() const { return m_serverName; }

 signals:
  // A second instance asked this one to come to the front.
  void raiseRequested();

 private:
  void onNewConnection();

  QString m_lockPath;
  QString m_serverName;
  std::unique_ptr<QLockFile> m_lock;
  QLocalServer* m_server = nullptr;
};
