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

}  // namespace devicesim::config
