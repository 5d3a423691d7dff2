// Turns a client library's result code into an engine result code.
#pragma once

// Which library's table applies.
enum class SdkErrorTable : int { DeviceSdk = 0, Onvif = 1 };

// kind 0 (and 8, 9) is the device-SDK table, kind 1 the ONVIF-library table;
// any other kind gives 0 at once. A code that its table does not list is
// printed to standard output ("sdk untreased error = %d" or "onvif sdk
// untreased error = %d") and becomes 0, an unspecified failure.
int MapSdkError(int code, int kind);
