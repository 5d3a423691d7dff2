// The service ports of a network record (NET_CONFIG_INFO, 3024 bytes) that
// must differ: the TCP, HTTP, RTSP and, where the device has one, ONVIF
// ports. The TCP/IP and RTSP tabs check their own copy of the record before
// a save. Any thread (pure functions; texts translated in the caller's
// thread).
#pragma once

#include <QString>

namespace NetPortCheck {

constexpr int kHasOnvifPort = 3;  // flag byte: the device has an ONVIF port
constexpr int kHttpPort = 84;
constexpr int kTcpPort = 88;
constexpr int kOnvifPort = 552;
constexpr int kRtspPort = 2680;
// Ports the device keeps for itself.
constexpr int kReservedFirst = 34568;
constexpr int kReservedLast = 34570;

// The toast of the first conflict, or an empty text when the ports pass:
// a reserved port first, then the first equal pair in the order (TCP,
// HTTP), (TCP, RTSP), (TCP, ONVIF), (HTTP, RTSP), (HTTP, ONVIF), (RTSP,
// ONVIF), the ONVIF pairs only where the device has that port.
QString conflict(const char* record, int size);

// The text a port field shows instead of text as soon as it changes: "1"
// for 0, less, an empty text or no number, "65535" above 65535; a null text
// leaves the field as it is.
QString fixedPort(const QString& text);

}  // namespace NetPortCheck
