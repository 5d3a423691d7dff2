// The network page (function 18) in the page table, with the tabs of this
// file's pages; the network service tabs are NetworkPages.cpp's rows. Where
// each tab goes and which capability offers it is NetworkTabs.h.
#include "network/CNetJorixCloudConfig.h"
#include "network/CNetPMSConfig.h"
#include "network/CNetPPOEConfig.h"
#include "network/CNetRTSPConfig.h"
#include "network/CNetSPVMNConfig.h"
#include "network/CNetSerialTransConfig.h"
#include "network/CNetTCPIPConfig.h"
#include "network/CNetTutkConfig.h"
#include "network/CNetUPNPConfig.h"
#include "network/CNetVPNConfig.h"
#include "network/CNetWifiConfig.h"
#include "network/CNetworkConfig.h"
#include "network/NetworkTabs.h"

void registerConfigPages_networkContainer(ConfigPageTable& table) {
  using namespace NetworkTab;
  ConfigPageRow page;
  page.functionId = ConfigFunctionId::Network;
  page.title = QT_TRANSLATE_NOOP("CDeviceConfigWidget", "Network");
  page.container = true;
  page.factory = [](QWidget* parent) -> QWidget* { return new CNetworkConfig(parent); };
  table.add(page);
  ConfigPageRow tcpIp = NetworkTab::row<CNetTCPIPConfig>(kTcpIp);
  tcpIp.roundTripEdit = &CNetTCPIPConfig::roundTripEdit;
  table.add(tcpIp);
  table.add(NetworkTab::row<CNetRTSPConfig>(kRtsp));
  table.add(NetworkTab::row<CNetPPOEConfig>(kPppoe));
  table.add(NetworkTab::row<CNetJorixCloudConfig>(kCloud));
  table.add(NetworkTab::row<CNetUPNPConfig>(kUpnp));
  table.add(NetworkTab::row<CNetSerialTransConfig>(kSerialTransfer));
  table.add(NetworkTab::row<CNetVPNConfig>(kVpn));
  table.add(NetworkTab::row<CNetPMSConfig>(kPushMessage));
  table.add(NetworkTab::row<CNetSPVMNConfig>(kSpvmn));
  // No tab offers the TUTK page: a row that tests alone reach.
  ConfigPageRow tutk = pageRow<CNetTutkConfig>(ConfigFunctionId::NetworkTutk,
                                               QT_TRANSLATE_NOOP("CDeviceConfigWidget", "TUTK"));
  tutk.roundTripEdit = &CNetTutkConfig::roundTripEdit;
  table.add(tutk);
  ConfigPageRow wifi = NetworkTab::row<CNetWifiConfig>(kWifi);
  wifi.roundTripEdit = &CNetWifiConfig::roundTripEdit;
  table.add(wifi);
}
