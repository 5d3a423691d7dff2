#include "UserRules.h"

#include <QCoreApplication>

namespace UserRules {

namespace {
QString tr(const char* text) { return QCoreApplication::translate("CUserInfoWidget", text); }

bool forbidden(QChar c) {
  static const QString kForbidden = QStringLiteral("<>.[]%\\/|:*'?\" ");
  return kForbidden.contains(c);
}
}  // namespace

QString nameError(const QString& trimmed) {
  // The bytes count, not the characters: the store keeps the UTF-8 form.
  if (trimmed.toUtf8().size() >= kNameBytes) return tr("User name cannot be longer than 64 bits");
  if (trimmed.isEmpty()) return {};
  if (trimmed.startsWith(QLatin1Char('&'))) return tr("user name an not begin with &");
  for (const QChar c : trimmed)
    if (forbidden(c)) return tr("User name can not contain <>.[ ] %\"\\ /|:*'?");
  return {};
}

bool passwordFits(const QString& password) { return password.toUtf8().size() <= kPasswordBytes; }

QString defaultName(int n) {
  return n <= 1 ? QStringLiteral("operator") : QStringLiteral("operator%1").arg(n);
}

QStringList rightNames() {
  static const char* const kNames[kRightCount] = {"Monitor",      "Playback",  "PTZ",         "DeviceConfig",
                                                  "DeviceManger", "ClientLog", "AlarmConfig", "Emap",
                                                  "ClientConfig", "Record"};
  QStringList names;
  for (const char* name : kNames) names << QCoreApplication::translate("CUserAuthorityWidget", name);
  return names;
}

int rightsMask(const QList<int>& bits) {
  int mask = 0;
  for (const int bit : bits)
    if (bit >= 0 && bit < kRightCount) mask |= 1 << bit;
  return mask;
}

}  // namespace UserRules
