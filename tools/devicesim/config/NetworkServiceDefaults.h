// A fresh device's network service records (the configuration library's
// services, each one record for the whole device): values every field the
// network tabs bind accepts.
//
// Pure functions of the model; any thread.
#pragma once

#include "config/DeviceModel.h"
#include "config/RecordBuilder.h"

namespace devicesim::config {

// Service 5: time server on, named by the operator, port 123, every hour.
void ntpDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Service 10: mobile monitoring on port 34599.
void mobileDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
// Service -1004: the keyboard service with its two lists, the current names
// among them.
void keyboardDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
// Service 45: an address, a gateway inside its /64 and the prefix.
void ipv6Defaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Services 20 and 21: phone and multimedia message reports on, numbers
// (the first of 16 digits, filling its field) and the message gateway and
// centre.
void phoneDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
void phoneMessageDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Service 32: registration with a domain server on, its name, port and account.
void domainServerDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Service 23: platform registration on, ISP 1, server 192.168.1.20:7660.
void localSdkPlatformDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Service 24: the platform connection on, a main server by name and an
// extra one by address.
void godEyeDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Service 22: the access server connection on, its server, account and serial.
void accessServerDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Service 0: the IP filter on, two banned addresses with an empty slot
// between them and two trusted ones.
void ipFilterDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Service 8: five registration kinds, two not offered ("None"), one named
// "NanRui"; the first offered one on with its server and account.
void arspDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
// Service 14: five reporting protocols, two not offered ("NONE"); the first
// offered one on, reporting alarms.
void alarmCenterDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Service 9: wireless dial-up on, WCDMA with its access point and dial
// number, an account and the link's address.
void wirelessDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Service 3: mail on through an SSL server with its account, sender,
// recipient and subject.
void emailDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Service 12: uploads on to a named login, files up to 128 MB in /upload.
void ftpDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// Services 1001 and 2: the DDNS types the device offers (two) and their
// client entries, the first on with its domain and account.
void ddnsTypeDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
void ddnsEntryDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

}  // namespace devicesim::config
