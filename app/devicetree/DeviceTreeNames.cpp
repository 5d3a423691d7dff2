#include "DeviceTreeNames.h"

NameVerdict checkDeviceName(const QString& oldName, const QString& newName) {
  const QString name = newName.trimmed();
  if (name.isEmpty()) return NameVerdict::Empty;
  if (name.toUtf8().size() > kMaxNameBytes) return NameVerdict::TooLong;
  if (name == oldName) return NameVerdict::Unchanged;
  for (QChar c : kForbiddenDeviceNameChars)
    if (name.contains(c)) return NameVerdict::Forbidden;
  return NameVerdict::Ok;
}
