// Starts the stopped program again, detached from the reporter, so it keeps
// running after the reporter exits. Tests hand the window a starter of their
// own. GUI thread (the window's).
#pragma once

#include <QString>
#include <QStringList>

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // True when the program was started; it runs in its own folder.
  virtual bool startDetached(const QString& program, const QStringList& arguments);
};
