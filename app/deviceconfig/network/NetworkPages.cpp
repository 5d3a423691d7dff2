// The network service tabs of the network page (function 18), one row
// each; where each goes and which capability offers it is NetworkTabs.h.
#include "network/CNet3GConfig.h"
#include "network/CNetARSPConfig.h"
#include "network/CNetAlarmCenterConfig.h"
#include "network/CNetDASConfig.h"
#include "network/CNetDDNSConfig.h"
#include "network/CNetDomainServerSetConfig.h"
#include "network/CNetEmailConfig.h"
#include "network/CNetFTPConfig.h"
#include "network/CNetGodEyeConfig.h"
#include "network/CNetIPFiliter.h"
#include "network/CNetIpv6Config.h"
#include "network/CNetKeyBoardConfig.h"
#include "network/CNetLocalSDKPlatformConfig.h"
#include "network/CNetMobileConfig.h"
#include "network/CNetNTPConfig.h"
#include "network/CNetPhoneConfig.h"
#include "network/CNetPhoneMultiMediaMsgConfig.h"
#include "network/NetworkTabs.h"

namespace {

// A tab whose fields check one another, with the round trip's change of them.
ConfigPageRow withEdit(ConfigPageRow row, QVector<QWidget*> (*edit)(QWidget*)) {
  row.roundTripEdit = edit;
  return row;
}

}  // namespace

// The network page itself and its own tabs (NetworkContainerPages.cpp).
void registerConfigPages_networkContainer(ConfigPageTable& table);

void registerConfigPages_network(ConfigPageTable& table) {
  registerConfigPages_networkContainer(table);
  using namespace NetworkTab;
  table.add(NetworkTab::row<CNetDASConfig>(kDas));
  table.add(NetworkTab::row<CNetDomainServerSetConfig>(kDomainServer));
  table.add(NetworkTab::row<CNetGodEyeConfig>(kGodEye));
  table.add(withEdit(NetworkTab::row<CNetIpv6Config>(kIpv6), &CNetIpv6Config::roundTripEdit));
  table.add(NetworkTab::row<CNetKeyBoardConfig>(kKeyboard));
  table.add(withEdit(NetworkTab::row<CNetLocalSDKPlatformConfig>(kLocalSdkPlatform),
                     &CNetLocalSDKPlatformConfig::roundTripEdit));
  table.add(NetworkTab::row<CNetMobileConfig>(kMobile));
  table.add(withEdit(NetworkTab::row<CNetNTPConfig>(kNtp), &CNetNTPConfig::roundTripEdit));
  table.add(NetworkTab::row<CNetPhoneConfig>(kPhone));
  table.add(NetworkTab::row<CNetPhoneMultiMediaMsgConfig>(kPhoneMessage));
  table.add(NetworkTab::row<CNet3GConfig>(kWireless));
  table.add(NetworkTab::row<CNetAlarmCenterConfig>(kAlarmCenter));
  table.add(NetworkTab::row<CNetARSPConfig>(kArsp));
  table.add(NetworkTab::row<CNetEmailConfig>(kEmail));
  table.add(NetworkTab::row<CNetDDNSConfig>(kDdns));
  table.add(NetworkTab::row<CNetFTPConfig>(kFtp));
  table.add(withEdit(NetworkTab::row<CNetIPFiliter>(kIpFilter), &CNetIPFiliter::roundTripEdit));
}
