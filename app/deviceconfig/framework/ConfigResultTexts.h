// The toast lines configuration pages show for a failed read and for every
// save result, built from the configuration type's name and the facade's
// error text. Plain functions so the tables are tested without widgets.
// GUI thread (translation).
#pragma once

#include <QString>

namespace ConfigResultTexts {

// Configuration types with a meaning of their own in these texts.
constexpr int kTypeTcpIp = 2;
constexpr int kTypeRecord = 37;
constexpr int kTypeRestoreDefaults = 40;
constexpr int kTypeEncode = 41;
constexpr int kTypeOutputMode = 42;
constexpr int kTypeDeviceLog = 340;
constexpr int kTypeRebootCamera = 357;
constexpr int kTypeImportConfig = 368;

// Result codes of the device's save answers.
constexpr int kResultRebootNeeded = -100;  // saved; takes effect after a reboot
constexpr int kResultTooLong = -40;        // a value exceeds what the device takes
constexpr int kResultSavedNoAck = -4;      // a network save the device applied before dropping the link

// The name a save toast starts with; empty when the type has none.
QString saveName(int type);
// The name a read-failure toast starts with; channel is the bound channel.
QString readName(int type, int channel);

// Whether a save result is reported elsewhere (restart prompt, dedicated
// signals), so the page shows no toast.
bool saveResultSilent(int type, int result);
// The save toast for a result that is not silent.
QString saveText(int type, int result);
// The read-failure toast.
QString readFailureText(int type, int result, int channel);

}  // namespace ConfigResultTexts
