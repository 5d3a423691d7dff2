// The alarm input and output pages as the two tabs "Alarm Input" and "Alarm
// Output" (a container no button of the dialog offers), both on every
// device, under Apply, OK and Cancel that act on the tab in front; every
// show starts on "Alarm Input". The pages are made once and each reads its
// record again whenever its tab shows, so every show starts from the
// device's records. GUI thread only.
#pragma once

#include "framework/CConfigTabContainer.h"

class CAlarmIOConfig : public CConfigTabContainer {
  Q_OBJECT

 public:
  explicit CAlarmIOConfig(QWidget* parent = nullptr);
};
