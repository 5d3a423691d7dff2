// The maintenance pages as tabs (a container no button of the dialog
// offers): "Resume Default", "User Manager" and "Other Function", for the
// device itself, under Apply, OK and Cancel that act on the tab in front;
// every show starts on the first tab. The other tools page's upgrade start
// and its return to the panel are the container's too.
//
// Each tab gets the answers to its own requests through the router (the
// device user list and results, the configuration export and import), as
// it does in the dialog: the container hands none on. GUI thread only.
#pragma once

#include "framework/CConfigTabContainer.h"

class COtherToolFunctionConfig;

class CToolManagerConfig : public CConfigTabContainer {
  Q_OBJECT

 public:
  explicit CToolManagerConfig(QWidget* parent = nullptr);

  // The other tools tab's page, built now if it was not yet.
  COtherToolFunctionConfig* toolsPage();

 signals:
  // The other tools page's: the data (a file path, or the found firmware's
  // block), its length and the kind (0 a local file, 1 online).
  void startUpgrade(char* data, int length, int kind);

 protected:
  void onTabBuilt(int index, QWidget* page) override;
};
