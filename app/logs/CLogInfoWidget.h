// The log page (function page 10): the "Client" tab (the program's own
// operation log) and the "Device" tab (the logs the devices keep). Whenever
// the page is shown and whenever the operator switches tabs, it fills the
// device tab's selector anew with the devices logged in at that moment, by
// ascending id, and tells the tab before (0) and after (1) it does so.
// GUI thread only.
#pragma once

#include <QMap>
#include <QString>

#include "widgets/frames/CDropWidget.h"

class CLogInfoClient;
class CLogInfoDevice;
class QTabWidget;

class CLogInfoWidget : public CDropWidget {
  Q_OBJECT

 public:
  explicit CLogInfoWidget(QWidget* parent = nullptr);

  CLogInfoClient* clientTab() const { return m_client; }
  CLogInfoDevice* deviceTab() const { return m_device; }
  QTabWidget* tabs() const { return m_tabs; }

  // Rebuilds the map of logged-in devices from the engine's list.
  void loadOnlineDevices();

 signals:
  void updateDevicesInfo(int nType);

 public slots:
  void ontabShowChanged(int index);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refreshDevices();

  QTabWidget* m_tabs;
  CLogInfoClient* m_client;
  CLogInfoDevice* m_device;
  QMap<int, QString> m_online;
};
