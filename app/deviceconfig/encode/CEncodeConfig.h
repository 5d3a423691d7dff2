// The "Encode Config" function (and, in a camera's parameter tabs, its
// "Encode Settings" tab): the main/extra stream encode page as the tab
// "Media", with Apply, OK and Cancel for it below. Apply saves the page;
// OK saves it and returns to the panel at once, without waiting for the
// result; Cancel returns and leaves the form's edits as they are until the
// page loads again.
//
// The page asks for its bit rates and gets their answers through the
// router itself; its channel chooser re-binds the dialog (hidden when
// embeddedInCamera). GUI thread only.
#pragma once

#include "framework/CConfigTabContainer.h"

class CEncodeMediaConfig;
class QToolButton;

class CEncodeConfig : public CConfigTabContainer {
  Q_OBJECT

 public:
  CEncodeConfig(QWidget* parent, int embeddedInCamera);

  CEncodeMediaConfig* mediaPage() const;

 public slots:
  void onConcel();

 protected:
  void showEvent(QShowEvent* event) override;
};
