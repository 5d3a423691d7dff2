// The About dialog: the program's name, version, release date, e-mail
// address and home page from its version information (version.txt). A row
// whose value is empty is hidden, caption and value; the name row always
// shows and the helpline row never does. The home page is a link that opens
// in the desktop's browser.
// GUI thread only; shown modally by its opener.
#pragma once

#include "core/services/VersionFile.h"
#include "widgets/frames/CDialogWidget.h"

class CAboutDialog : public CDialogWidget {
  Q_OBJECT

 public:
  static constexpr int kFormWidth = 336;
  static constexpr int kFormHeight = 340;
  static constexpr int kLogoMinHeight = 80;
  static constexpr const char* kDateFormat = "yyyyMMdd";

  // Shows the running program's record (CAppVersionInfo's).
  explicit CAboutDialog(QWidget* parent = nullptr);
  CAboutDialog(const AppVersionRecord& info, QWidget* parent);

 private:
  void build(const AppVersionRecord& info);
};
