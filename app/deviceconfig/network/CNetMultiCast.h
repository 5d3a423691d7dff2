// An empty multicast page: it holds no record and no controls, and the network
// page offers no tab for it. GUI thread only.
#pragma once

#include <QWidget>

class CNetMultiCast : public QWidget {
  Q_OBJECT

 public:
  explicit CNetMultiCast(QWidget* parent = nullptr);
};
