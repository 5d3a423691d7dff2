/*
 * Hosts the network tabs and stands between them and the current DeviceConfigRouter. A tab's
 * signal, connected in onTabBuilt, becomes a router call that carries the tab as asker; the
 * router's answer signal brings the asker back, tabAsking checks that it is one of this page's
 * tabs, and deliver calls its slot by name. connectRouter must have run before requests can go
 * out, which setVisible sees to on each show.
 */
#include "network/CNetworkConfig.h"

#include "framework/CConfigPageBase.h"
#include "framework/ConfigFunctionId.h"
#include "framework/DeviceConfigRouter.h"
#include "network/CNetPMSConfig.h"
#include "network/CNetWifiConfig.h"
#include "widgets/frames/CTabWidget.h"

namespace {
const QSize kApplySize(80, 30);
const QSize kButtonSize(100, 30);

// Invokes the tab's slot of that signature with the arguments, when it has one.
template <typename... Args>
void deliver(CConfigPageBase* tab, const char* signature, Args... args) {
  // The lookup needs the exact normalized signature, in which "const QByteArray&" is written
  // "QByteArray". A misspelt one raises no error here: the answer is just dropped, as it is for a
  // null tab.
  if (!tab || tab->metaObject()->indexOfSlot(signature) < 0) return;
  // invokeMethod takes the bare name, so "onUpdateConfigByType(long,...)" is cut at the
  // parenthesis; the argument types then select the overload.
  const QByteArray name = QByteArray(signature).left(QByteArray(signature).indexOf('('));
  QMetaObject::invokeMethod(tab, name.constData(), Qt::DirectConnection, args...);
}
}  // namespace

CNetworkConfig::CNetworkConfig(QWidget* parent) : CConfigTabContainer(ConfigFunctionId::Network, parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetworkConfig"));
  tabs()->setLayoutDirection(Qt::LeftToRight);
  tabs()->setUsesScrollButtons(true);
  addButtonRow(tr("Apply"), tr("OK"), tr("Cancel"), kApplySize, kButtonSize);
  // TCP/IP is always shown and first.
  startEveryShowOnTheFirstTab();
}

// The lambdas capture the page because the signals carry only buffers, and the router needs to
// know who asked. The connections end with the page or with this object.
void CNetworkConfig::onTabBuilt(int, QWidget* page) {
  // The requests tabs make besides their record, once per page.
  if (auto* pms = qobject_cast<CNetPMSConfig*>(page)) {
    connect(pms, &CNetPMSConfig::emitclearPhoneInfoNum, this,
            [this, pms](int type, char* buffer, int size) { onClearPhoneInfoNum(pms, type, buffer, size); });
  }
  if (auto* wifi = qobject_cast<CNetWifiConfig*>(page)) {
    connect(wifi, &CNetWifiConfig::emitSearchWifiDevices, this,
            [this, wifi](char* buffer) { onSearchWifiDevices(wifi, buffer); });
  }
}

// Disconnected here and not left to ~QObject, which runs after the members and the tab container
// are gone; a signal in between would reach lambdas that still use them.
CNetworkConfig::~CNetworkConfig() {
  for (const QMetaObject::Connection& connection : std::as_const(m_routerConnections)) disconnect(connection);
}

bool CNetworkConfig::showTabOf(const QWidget* page) {
  for (int i = 0; i < tabCount(); ++i) {
    // The null test keeps a null page from matching a tab for which builtTab returns null.
    if (page && builtTab(i) == page) return showTab(i);
  }
  return false;
}

void CNetworkConfig::setVisible(bool visible) {
  // Before the base call, so a request made while the page is being shown already finds the
  // router. Hiding leaves the connections in place.
  if (visible) connectRouter();
  CConfigTabContainer::setVisible(visible);
}

void CNetworkConfig::onSearchWifiDevices(CConfigPageBase* page, char* buffer) {
  // m_router is a QPointer and turns null when the router is destroyed. Without a router, or for a
  // page that is not one of the tabs, the request is dropped.
  if (m_router && page && tabAsking(page)) m_router->searchWifi(page, buffer);
}

void CNetworkConfig::onClearPhoneInfoNum(CConfigPageBase* page, int type, char* buffer, int size) {
  if (m_router && page && tabAsking(page)) m_router->saveConfig(page, type, buffer, size);
}

CConfigPageBase* CNetworkConfig::tabAsking(QObject* asker) const {
  for (int i = 0; i < tabCount(); ++i) {
    // The asker is only compared, never dereferenced, so an answer for a tab that no longer exists
    // matches nothing. The pointer returned comes from builtTab.
    if (asker && builtTab(i) == asker) return qobject_cast<CConfigPageBase*>(builtTab(i));
  }
  return nullptr;
}

void CNetworkConfig::connectRouter() {
  DeviceConfigRouter* router = DeviceConfigRouter::current();
  // This runs on every show; without the test each show would connect again and answers would
  // arrive several times.
  if (router == m_router) return;
  for (const QMetaObject::Connection& connection : std::as_const(m_routerConnections)) disconnect(connection);
  m_routerConnections.clear();
  // Set even when there is no current router, so that requests stop going to the previous one.
  m_router = router;
  if (!router) return;
  using R = DeviceConfigRouter;
  // All five relays work alike: the asker is the last signal argument and is used only to choose
  // the tab. The Q_ARG types must match the signature string, or the call finds no slot.
  m_routerConnections << connect(router, &R::updateNetEmailTestResult, this,
                                 [this](long device, int channel, int result, QObject* asker) {
                                   deliver(tabAsking(asker), "onUpdateNetEmailTestResult(long,int,int)",
                                           Q_ARG(long, device), Q_ARG(int, channel), Q_ARG(int, result));
                                 });
  m_routerConnections << connect(router, &R::updateNetFtpTestResult, this,
                                 [this](long device, int channel, int result, QObject* asker) {
                                   deliver(tabAsking(asker), "onUpdateNetFtpTestResult(long,int,int)",
                                           Q_ARG(long, device), Q_ARG(int, channel), Q_ARG(int, result));
                                 });
  m_routerConnections << connect(
      router, &R::updateDDNSStatus, this,
      [this](long device, int channel, int type, const QByteArray& record, int result, QObject* asker) {
        deliver(tabAsking(asker), "onUpdateConfigByType(long,int,int,QByteArray,int)", Q_ARG(long, device),
                Q_ARG(int, channel), Q_ARG(int, type), Q_ARG(QByteArray, record), Q_ARG(int, result));
      });
  m_routerConnections << connect(
      router, &R::getSeviceWifiDevices, this, [this](const QByteArray& record, QObject* asker) {
        deliver(tabAsking(asker), "ongetSeviceWifiDevices(QByteArray)", Q_ARG(QByteArray, record));
      });
  m_routerConnections << connect(
      router, &R::updateNetPMSClearPhoneInfoNum, this, [this](int result, QObject* asker) {
        deliver(tabAsking(asker), "onUpdateNetPMSClearPhoneInfoNum(int)", Q_ARG(int, result));
      });
}
