// The video detection pages of one channel as tabs (a container no button of
// the dialog offers): "Motion Detect", "Camera Masking" and "Video Loss",
// each where the bound device's capability record offers its detection
// (bytes 13, 14, 15), in that order, decided on every show with the first
// tab shown then current. Apply, OK and Cancel under the tabs act on the tab
// in front. The pages are made once and each loads its own record when its
// tab shows; the dialog serves the motion page's picture requests to it
// directly, as to any page. GUI thread only.
#pragma once

#include "framework/CConfigTabContainer.h"

class CVideoDetectConfig : public CConfigTabContainer {
  Q_OBJECT

 public:
  explicit CVideoDetectConfig(QWidget* parent = nullptr);
};
