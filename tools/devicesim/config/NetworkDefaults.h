// A fresh device's network records that the network page's own tabs read
// (the network settings and the services beside them), and the records the
// device keeps as a part of another: the RTSP service's settings are bytes
// 2608-3019 of the network settings, so a write of either reads back in
// both.
//
// Pure functions of the model; any thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "config/DeviceModel.h"
#include "config/RecordBuilder.h"

namespace devicesim::config {

// The network settings (NET_CONFIG_INFO): 192.168.1.100/24 with its gateway
// and DNS servers in that subnet, TCP port 34567, HTTP 80, ONVIF 8899 (all
// outside the device's own 34568-34570), a MAC text, DHCP and ADAP offered
// and off, RTSP on at port 554.
void netCommonDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Service 6: PPPoE on with its account and the address it dialled.
void pppoeDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
// Service 25: the cloud service on with an MTU of 1280.
void cloudDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
// Service 11: UPnP on and mapped: HTTP 80, TCP 34567, mobile 34599.
void upnpDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// SDK command 188: serial transfer on, RS232 over UDP to a named server.
void serialTransferDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
// Service 26: the VPN on, its account, a server named with its port
// (name mode), and the two addresses.
void vpnDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
// Service 29: push messages on, a server, a box ID and 3 subscribed phones
// (at byte 228), which a write of service 1005 clears.
void pushMessageDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Service 13: Wi-Fi on, DHCP offered and off, joined to "HomeAP" (WPA2)
// with a key, 192.168.5.20/24 and its gateway.
void wifiDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
// The access points a search finds (SDK_NetWifiDeviceAll), whatever the
// search asked: three, one of them "WEP".
void wifiSearchDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Service 28: SPVMN registration on with its server and the device's IDs,
// ports 5060 and 5061, and an ID and level 1 for each of the model's
// channels and alarm inputs (at most 64 each).
void spvmnDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Service 35: the TUTK service on (enable word 1) with a 20-character UID.
void tutkDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Bytes of a record that a write of another command clears.
struct ClearedField {
  uint32_t command;  // the write that clears
  uint32_t record;   // the record it clears in
  size_t offset;
  size_t width;
};
// What a write of command clears, or null.
const ClearedField* fieldClearedBy(uint32_t command);

// A record stored inside another whole-device record.
struct RecordPart {
  uint32_t command;  // the part's own command
  uint32_t whole;    // the record holding it
  size_t offset;     // where it starts there
};
// The part that command is, or null.
const RecordPart* recordPartOf(uint32_t command);

}  // namespace devicesim::config
