// A tab of the plate configuration dialog: it is given the camera's device
// and channel, and reads its setting when it becomes visible.
#pragma once

#include <QWidget>

class PlateTab : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
  virtual void setDeviceChannel(int device, int channel) = 0;
};
