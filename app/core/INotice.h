// Short notices for the user ("Capture Failed!", "No Power!"), shown as the
// program's toast. The application core reports engine events through this
// interface, so it needs nothing of the widgets; the common widgets' toast
// (FancyMessageBox) implements it, and tests put a recording fake in its place.
// Threads: any thread may call showNotice; the text is copied, and an
// implementation that shows a window does so on the GUI thread only.
#pragma once

#include <QString>

class INotice {
 public:
  virtual ~INotice() = default;
  virtual void showNotice(const QString& text) = 0;
};
