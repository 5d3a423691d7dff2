// The rule for a device name typed into the device tree: trimmed, not empty,
// at most 63 bytes in the device record's UTF-8 field (so it is never cut
// inside a character) and free of the nine characters ? \ / * " < > | '.
// Group names follow GroupNameRules.
#pragma once

#include <QString>

enum class NameVerdict { Ok, Unchanged, Empty, TooLong, Forbidden };

// Most bytes of a stored name (the 64-byte fields keep their terminator).
constexpr int kMaxNameBytes = 63;
// The characters a device name may not contain, in the order the notice lists them.
inline const QString kForbiddenDeviceNameChars = QStringLiteral("?\\/*\"<>|'");

// newName is checked trimmed.
NameVerdict checkDeviceName(const QString& oldName, const QString& newName);
