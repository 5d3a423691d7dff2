// SIGTERM and SIGINT end the program in order (as a confirmed close does)
// instead of killing it mid-write: the handler only writes one byte into a
// pipe (async-signal-safe); the GUI thread's notifier reads it and emits
// terminationRequested.
// Threads: construct and destroy on the GUI thread; the handler runs on any
// thread. One instance at a time.
#pragma once

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
  Q_OBJECT

 public:
  explicit TerminationSignals(QObject* parent = nullptr);
  // Puts the previous actions back.
  ~TerminationSignals() override;

  bool isActive() const { return m_notifier != nullptr; }

 signals:
  void terminationRequested(int signal);

 private:
  void onReadable();

  QSocketNotifier* m_notifier = nullptr;
};
