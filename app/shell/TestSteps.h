// Operator steps a benchmark asks of the running program, so it can time
// them from the request to the screen: with NORVDESK_TEST_STEPS=<fifo> (a
// build with tests only) the program reads lines from that named pipe on the
// GUI thread, as it would take the click or key:
//   page <function id>      the page of that function, as its tab shows it
//   split <windows>         the current live page's window count
//   key <character>         a key press and release in the live page's
//   key backspace           device-tree filter
//   pictures start          a measure of the pictures the video windows show
//   pictures stop           ... written to the file NORVDESK_TEST_PICTURES
//                           named at the start (plivex::PresentedTally's),
//                           with the size most shown video windows have
// A line it does not know is logged and skipped.
// Threads: GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "plivex/PresentedTally.h"

class CNorvMainWidget;
class QSocketNotifier;

class TestSteps : public QObject {
  Q_OBJECT

 public:
  // Starts reading when the variable names a pipe; nothing otherwise.
  static void start(CNorvMainWidget* window);

 private:
  TestSteps(CNorvMainWidget* window, int fd);
  ~TestSteps() override;
  void readLines();
  // One line; false when it is not a step.
  bool run(const QString& line);
  // The pictures step: start or stop; false for another value.
  bool pictures(const QString& value);

  QPointer<CNorvMainWidget> m_window;
  int m_fd;
  QSocketNotifier* m_notifier;
  QByteArray m_pending;
  int m_livePage = 0;  // the live page last shown
  plivex::PresentedTally m_pictures;
  const QString m_picturesPath;  // where the pictures step writes its counts
};
