// The rules for names typed into the device tree: a device name is trimmed,
// not empty, at most 63 bytes in the device record's UTF-8 field and free of
// the nine characters ? \ / * " < > | '; a group name is not empty, at most 63
// UTF-8 bytes (so a stored name is never cut inside a character), has no
// single quote and differs from every other group's name.
#pragma once

#include <QString>
#include <QStringList>

enum class NameVerdict { Ok, Unchanged, Empty, TooLong, Forbidden, Exists };

// Most bytes of a stored name (the 64-byte fields keep their terminator).
constexpr int kMaxNameBytes = 63;
// The characters a device name may not contain, in the order the notice lists them.
inline const QString kForbiddenDeviceNameChars = QStringLiteral("?\\/*\"<>|'");

// newName is checked trimmed.
NameVerdict checkDeviceName(const QString& oldName, const QString& newName);
NameVerdict checkGroupName(const QString& newName, const QStringList& existingNames);
