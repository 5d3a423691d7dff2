// Picking a folder into a read-only folder field of a settings page: the
// chooser opens at the field's folder ("/home" when it is empty); a cancel
// changes nothing; a folder longer than the field allows, or too long for
// the engine's folder buffer, is refused with a toast and the field keeps
// its text. Nothing is stored: the page's apply does that.
// Threads: GUI thread only.
#pragma once

#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace FolderPick {
// Asks for a folder: (parent, start folder) -> chosen folder, empty when cancelled.
using Chooser = std::function<QString(QWidget*, const QString&)>;
constexpr const char* kDefaultStartFolder = "/home";

// The toolkit's folder dialog ("Open Directory", folders only, links kept).
Chooser dialogChooser();

// A field's limit: folders of maxChars characters or more are refused with
// message; maxChars 0: only the engine's buffer limits it.
struct Limit {
  int maxChars = 0;
  QString message;
};

// Runs the chooser for field and puts an accepted folder into it; true when
// the field changed.
bool into(QLineEdit* field, QWidget* parent, const Chooser& chooser, const Limit& limit = {});
}  // namespace FolderPick
