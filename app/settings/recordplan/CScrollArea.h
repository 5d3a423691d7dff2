// A scroll area that takes record channels dropped on it: data of the format
// "recordChannel_id" holding "<device id>_<channel>". Nothing in the program
// drags that format today; the area is kept for a plan list that accepts
// drags. The dropped text comes from another widget or process, so it is
// checked: two decimal numbers, a device id above 0 and a channel of 0 or
// more, or the drop is ignored.
// Threads: GUI thread only.
#pragma once

#include <QScrollArea>

class CScrollArea : public QScrollArea {
  Q_OBJECT

 public:
  static constexpr const char* kFormat = "recordChannel_id";

  explicit CScrollArea(QWidget* parent = nullptr);

  // The (device id, channel) of a dropped text; false when it is not one.
  static bool parseChannel(const QByteArray& text, int* deviceId, int* channel);

 signals:
  void addDevicePlanByDrag(int deviceId, int channel);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};
