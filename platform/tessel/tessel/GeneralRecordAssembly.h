// GENERAL_CONFIG_INFO as the device holds it: a typed part (time zone, the
// language and video-standard names it offers, ...) plus three JSON-built
// records (general, location, time) that carry the settings a user changes.
//
// Called on the operation's thread.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "tessel/DeviceRegistry.h"
#include "tessel/TesselRecords.h"

namespace tessel {

// Menu languages by index (GENERAL_CONFIG_INFO::language): the names that
// the device's location record uses.
std::span<const std::string_view> languageKeys();

int32_t readGeneralRecord(DeviceLink& link, GENERAL_CONFIG_INFO& record);
int32_t saveGeneralRecord(DeviceLink& link, const GENERAL_CONFIG_INFO& record);

// The field mappings, one JSON-built record at a time.
void applyGeneral(const ConfigGeneralRecord& from, GENERAL_CONFIG_INFO& to);
void applyLocation(const ConfigLocationRecord& from, GENERAL_CONFIG_INFO& to);
void applyTime(const ConfigTimeRecord& from, GENERAL_CONFIG_INFO& to);
void fillGeneral(const GENERAL_CONFIG_INFO& from, ConfigGeneralRecord& to);
void fillLocation(const GENERAL_CONFIG_INFO& from, ConfigLocationRecord& to);

}  // namespace tessel
