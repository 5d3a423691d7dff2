// The data root the benchmark gives the real program: the administrator
// logs in by itself, no wizard or guide waits for an answer, the device list
// holds devicesim's recorder, and the live page's windows are reopened at
// login from preview.xml (or not, for the program's idle memory).
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace programbench {

class ProgramHome {
 public:
  // channels: the recorder's; windows: the live page's window count, of
  // which the first `channels` play the recorder's channels in order.
  ProgramHome(int port, int channels, int windows);
  bool valid() const { return m_valid; }
  QString path() const { return m_dir.path(); }
  // Whether the windows reopen at the next start.
  bool setReopenWindows(bool reopen);

 private:
  bool writeDevices(int port, int channels);
  bool writePreview(int channels, int windows);

  QTemporaryDir m_dir;
  bool m_valid = false;
};

}  // namespace programbench
