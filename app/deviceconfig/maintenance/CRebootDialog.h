// The empty modal dialog the reboot page pops up. GUI thread only.
#pragma once

#include <QDialog>

class CRebootDialog : public QDialog {
 public:
  explicit CRebootDialog(QWidget* parent = nullptr);
};
