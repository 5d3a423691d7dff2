/*
 * Judges a group name in two stages, first the text alone and then against the stored groups, and
 * turns the verdict into a message. The first rule broken decides, so the store is read only for
 * acceptable text.
 */
#include "GroupNameRules.h"

#include <QCoreApplication>

#include "CGlobalLogic.h"
#include "DeviceStoreReads.h"
#include "core/logs/LogRecordText.h"

namespace GroupNameRules {

Verdict checkText(const QString& name) {
  if (name.isEmpty()) return Verdict::Empty;
  // Bytes count, not characters: 21 three-byte characters make 63 and pass, 22 make 66 and fail.
  if (name.toUtf8().size() > kMaxNameBytes) return Verdict::TooLong;
  if (name.contains(QLatin1Char('\''))) return Verdict::Quote;
  return Verdict::Ok;
}

Verdict check(CGlobalLogic& logic, const QString& name, int groupId) {
  const Verdict text = checkText(name);
  if (text != Verdict::Ok) return text;
  for (const Kelm_DeviceGroupInfo& group : DeviceStoreReads::allGroups(logic)) {
    if (group.ID == groupId) continue;
    if (LogRecordText::fromField(group.Name, sizeof group.Name) == name) return Verdict::Taken;
  }
  return Verdict::Ok;
}

QString notice(Verdict verdict) {
  // The source strings are the lookup keys in this context, so rewording one loses its
  // translation.
  auto tr = [](const char* text) { return QCoreApplication::translate("CDeviceTree", text); };
  switch (verdict) {
    case Verdict::Ok: return QString();
    case Verdict::Empty: return tr("Group Name length can not be empty");
    case Verdict::TooLong: return tr("Group Name length mast less than 64");
    case Verdict::Quote: return tr("Group name can't contains American single quotes!");
    case Verdict::Taken: return tr("Group name is already exist");
  }
  return QString();
}

}  // namespace GroupNameRules
