// Records of the network page's own tabs as a device sends them, with
// random bytes where no tab binds a field.
#pragma once

#include <QByteArray>

#include "ConfigFixture.h"
#include "binding/RecordBytes.h"
#include "network/CNetTCPIPConfig.h"
#include "network/NetPortCheck.h"

namespace configtest {

inline void putAddress(QByteArray& r, int at, const char* octets) { r.replace(at, 4, QByteArray(octets, 4)); }

// 192.168.1.10/24, gateway .1, DNS .1 and .2; TCP 34567, HTTP 80, RTSP 554,
// ONVIF 8899 (flag set); DHCP, ADAP and ONVIF protection offered and off;
// a MAC text; policy 1.
inline QByteArray netCommonRecord(quint32 draw = 2) {
  using T = CNetTCPIPConfig;
  QByteArray r = randomBytes(T::kSize, draw);
  const auto put = [&](int at, int width, int64_t value) {
    RecordBytes::writeInt(r.data(), T::kSize, at, width, value);
  };
  for (int flag : {T::kHasDhcp, T::kHasAdap, T::kHasOnvifPort, T::kHasOnvifProtect}) put(flag, 1, 1);
  for (int off : {T::kDhcp, T::kAdap, T::kOnvifProtect, T::kHighSpeedDownload}) put(off, 1, 0);
  putAddress(r, T::kAddress, "\xc0\xa8\x01\x0a");
  putAddress(r, T::kMask, "\xff\xff\xff\x00");
  putAddress(r, T::kGateway, "\xc0\xa8\x01\x01");
  putAddress(r, T::kPrimaryDns, "\xc0\xa8\x01\x01");
  putAddress(r, T::kSecondaryDns, "\xc0\xa8\x01\x02");
  put(NetPortCheck::kTcpPort, 4, 34567);
  put(NetPortCheck::kHttpPort, 4, 80);
  put(NetPortCheck::kRtspPort, 4, 554);
  put(NetPortCheck::kOnvifPort, 4, 8899);
  put(T::kPolicy, 4, 1);
  r.replace(T::kMac, T::kMacWidth, QByteArray(T::kMacWidth, '\0'));
  r.replace(T::kMac, 17, QByteArray("00:12:34:56:78:9a"));
  return r;
}

}  // namespace configtest
