// A page without a configuration record (nothing creates it): each time it
// is shown it pops up an empty modal CRebootDialog of no parent, which goes
// when it is closed. It never asks for a record, and while its dialog is
// open a second show pops up no second one; the page gone, its dialog goes
// too. The dialog is modal without a loop of its own: the show returns at
// once. GUI thread only.
#pragma once

#include <QPointer>

#include "framework/CConfigPageBase.h"
#include "maintenance/CRebootDialog.h"

class CRebootDevcie : public CConfigPageBase {
  Q_OBJECT

 public:
  explicit CRebootDevcie(QWidget* parent = nullptr);
  ~CRebootDevcie() override;

  // The dialog open now, else null.
  CRebootDialog* rebootDialog() const { return m_dialog; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QPointer<CRebootDialog> m_dialog;
};
