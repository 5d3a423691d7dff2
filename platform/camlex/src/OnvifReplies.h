// Reads the response element of each ONVIF answer into checked values. Each
// function returns 0 or CAMLEX_ERR_BAD_REPLY: a missing required element, a
// text over its bound, a number out of range or too many repeated elements
// fails the whole answer. Pure functions over a parsed document; any thread.
#pragma once

#include <tinyxml2.h>

#include <ctime>
#include <string>
#include <vector>

#include "OnvifTypes.h"

namespace camlex {

using tinyxml2::XMLElement;

// GetSystemDateAndTimeResponse: the device's UTC time (seconds since 1970).
int readSystemDateAndTime(const XMLElement* response, std::time_t& utc);
int readDeviceInformation(const XMLElement* response, DeviceInformation& out);
int readCapabilities(const XMLElement* response, DeviceServices& out);
int readServices(const XMLElement* response, DeviceServices& out);
int readProfiles(const XMLElement* response, std::vector<MediaProfile>& out);
// GetStreamUriResponse: the media address (rtsp:// only).
int readStreamUri(const XMLElement* response, std::string& uri);
int readPresets(const XMLElement* response, std::vector<PtzPreset>& out);
// SetPresetResponse: the preset's token.
int readPresetToken(const XMLElement* response, std::string& token);
// CreatePullPointSubscriptionResponse: the subscription manager's address.
int readSubscription(const XMLElement* response, std::string& address);

}  // namespace camlex
