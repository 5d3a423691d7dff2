// An empty DHCP page: it holds no record and no controls, and the network
// page offers no tab for it. GUI thread only.
#pragma once

#include <QWidget>

class CNetDHCPConfig : public QWidget {
  Q_OBJECT

 public:
  explicit CNetDHCPConfig(QWidget* parent = nullptr);
};
