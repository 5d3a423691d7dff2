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

NameVerdict checkGroupName(const QString& newName, const QStringList& existingNames) {
  if (newName.toUtf8().size() > kMaxNameBytes) return NameVerdict::TooLong;
  if (newName.isEmpty()) return NameVerdict::Empty;
  if (newName.contains(QLatin1Char('\''))) return NameVerdict::Forbidden;
  if (existingNames.contains(newName)) return NameVerdict::Exists;
  return NameVerdict::Ok;
}
