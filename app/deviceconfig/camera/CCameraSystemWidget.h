// The "System Maintenance" tab of the camera tabs: one action, a reboot of
// the camera on the bound channel. It reads no record; a click sends the
// command "RebootDev" (type 357, its text at byte 4 of a 65604-byte buffer)
// through the save path, and the page waits for the answer, which the
// save toast reports. GUI thread only.
#pragma once

#include "framework/CConfigPageBase.h"

class CCameraSystemWidget : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 357;
  static constexpr int kSize = 65604;
  static constexpr int kCommandAt = 4;

  explicit CCameraSystemWidget(QWidget* parent = nullptr);

 public slots:
  void on_btnReboot_clicked();

 private:
  char* m_command = nullptr;
};
