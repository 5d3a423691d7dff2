// One line for a child program's standard input that never touches the
// disk: a pipe that holds the line, its write end closed at once, so the
// child reads the line and then the end. Its read end stays open
// (close-on-exec) until the object goes; QProcess hands a detached program
// only paths, so the end is named by its path under /proc.
// Threads: one thread.
#pragma once

#include <QByteArray>
#include <QString>

class SecretPipe {
 public:
  // Lines of PIPE_BUF bytes or more are refused: their write could block
  // before the child reads.
  explicit SecretPipe(const QByteArray& line);
  ~SecretPipe();
  SecretPipe(const SecretPipe&) = delete;
  SecretPipe& operator=(const SecretPipe&) = delete;

  // False when the pipe could not be made or filled.
  bool isValid() const { return m_readEnd >= 0; }
  QString readPath() const;

 private:
  int m_readEnd = -1;
};
