// The network page (function 18): the network tabs of the page table
// (NetworkTabs.h), each shown where the bound device's capability record
// offers it, TCP/IP always and first, and Apply, OK and Cancel for the tab
// shown. Which tabs show is decided on every show, and the first tab is then
// the current one; a tab whose capability went away keeps its page and its
// form until it shows again.
//
// The page also relays the answers a tab waits for besides its record, to
// the tab that asked and only to it: the e-mail and FTP test results, the
// DDNS status, a Wi-Fi search and the clearing of push-message subscribers
// (the tab's slot of the name below, when it has one). GUI thread only.
#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QPointer>
#include <QVector>

#include "framework/CConfigTabContainer.h"

class CConfigPageBase;
class DeviceConfigRouter;

class CNetworkConfig : public CConfigTabContainer {
  Q_OBJECT

 public:
  explicit CNetworkConfig(QWidget* parent = nullptr);
  ~CNetworkConfig() override;

  // Makes the tab of page current; false when it is none of the tabs shown.
  bool showTabOf(const QWidget* page);
  void setVisible(bool visible) override;

 public slots:
  // A tab's requests, sent for it so that the answer comes back to it.
  void onSearchWifiDevices(CConfigPageBase* page, char* buffer);
  void onClearPhoneInfoNum(CConfigPageBase* page, int type, char* buffer, int size);

 protected:
  void onTabBuilt(int index, QWidget* page) override;

 private:
  void connectRouter();
  // The tab among this page's that asked, or null.
  CConfigPageBase* tabAsking(QObject* asker) const;

  QPointer<DeviceConfigRouter> m_router;
  QVector<QMetaObject::Connection> m_routerConnections;
};
