/*
 * Sends each text to the installed notice, or to FancyMessageBox while none is set.
 */
#include "LogViewerNotice.h"

#include "core/INotice.h"
#include "widgets/messages/FancyMessageBox.h"

namespace LogViewerNotice {

namespace {
// Returns a reference, so install() writes the variable show() reads.
INotice*& installed() {
  static INotice* notice = nullptr;
  return notice;
}
}  // namespace

void install(INotice* notice) { installed() = notice; }

void show(const QString& text) {
  if (INotice* notice = installed())
    notice->showNotice(text);
  else
    FancyMessageBox::showMessage(text);
}

}  // namespace LogViewerNotice
