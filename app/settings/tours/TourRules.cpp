#include "TourRules.h"

#include <QCoreApplication>
#include <cstring>

namespace TourRules {

bool fitsField(const QString& text, std::size_t fieldBytes) {
  return fieldBytes > 0 && std::size_t(text.toUtf8().size()) <= fieldBytes - 1;
}

QString groupNameError(const QString& name) {
  if (name.trimmed().isEmpty())
    return QCoreApplication::translate("CTourInfoList", "Group Name length can not be empty");
  // The field's bytes bound the name as well as its characters: a longer name
  // would lose its end or its terminator.
  if (name.size() >= kGroupNameChars || !fitsField(name, KELM_NAME_LEN))
    return QCoreApplication::translate("CTourInfoList", "Group Name length mast less than 64");
  return {};
}

QString groupName(int n) {
  return QStringLiteral("%1 %2").arg(QCoreApplication::translate("CTourInfoList", "Tour Task")).arg(n);
}

bool storeName(char (&field)[KELM_NAME_LEN], const QString& text) {
  const QByteArray bytes = text.toUtf8();
  if (!fitsField(text, KELM_NAME_LEN)) return false;
  std::memset(field, 0, sizeof field);
  std::memcpy(field, bytes.constData(), std::size_t(bytes.size()));
  return true;
}

int minimumStay(int boundWindows, int oneWindowSeconds) { return boundWindows * oneWindowSeconds; }

}  // namespace TourRules
