#include "maintenance/DeviceUserList.h"

#include <QCoreApplication>
#include <algorithm>

#include "binding/RecordBytes.h"

namespace DeviceUserList {

namespace {

constexpr const char* kContext = "CUserManagerConfig";
constexpr int kUserAuthoritiesAt = 4;
constexpr int kListAuthoritiesAt = 4;

int clampedCount(const QByteArray& record, int at, int capacity) {
  const auto count = RecordBytes::readInt(record.constData(), int(record.size()), at, 4, true);
  return int(std::clamp<int64_t>(count, 0, capacity));
}

QString field(const QByteArray& record, int at, int width = kNameBytes) {
  return RecordBytes::readText(record.constData(), int(record.size()), at, width);
}

QStringList names(const QByteArray& record, int countAt, int at) {
  QStringList out;
  const int count = clampedCount(record, countAt, kMaxAuthorities);
  for (int i = 0; i < count; ++i) out << field(record, at + i * kNameBytes);
  return out;
}

QByteArray entry(const QByteArray& list, int index, int count, int at, int size) {
  if (index < 0 || index >= count || list.size() < at + (index + 1) * size) return QByteArray();
  return list.mid(at + index * size, size);
}

struct Outcome {
  int type;
  const char* success;
  const char* failure;
  bool userCodes;   // -1 and -1006 .. -1011 (but -1010) have texts of their own
  bool groupCodes;  // -1010 and -1013 have texts of their own
};
constexpr Outcome kOutcomes[] = {
    {kTypeAddUser, QT_TRANSLATE_NOOP("CUserManagerConfig", "Add User Success!"),
     QT_TRANSLATE_NOOP("CUserManagerConfig", "Add User Failed!"), true, false},
    {kTypeAddGroup, QT_TRANSLATE_NOOP("CUserManagerConfig", "Add Group Success!"),
     QT_TRANSLATE_NOOP("CUserManagerConfig", "Add Group Failed!"), true, false},
    {kTypeModifyUser, QT_TRANSLATE_NOOP("CUserManagerConfig", "Modify User Success!"),
     QT_TRANSLATE_NOOP("CUserManagerConfig", "Modify User Failed!"), true, false},
    {kTypeModifyGroup, QT_TRANSLATE_NOOP("CUserManagerConfig", "Modify Group Success!"),
     QT_TRANSLATE_NOOP("CUserManagerConfig", "Modify Group Failed!"), true, false},
    {kTypeModifyPassword, QT_TRANSLATE_NOOP("CUserManagerConfig", "Modify Password Success!"),
     QT_TRANSLATE_NOOP("CUserManagerConfig", "Modify Password Failed!"), true, false},
    {kTypeDeleteUser, QT_TRANSLATE_NOOP("CUserManagerConfig", "Delete User Success!"),
     QT_TRANSLATE_NOOP("CUserManagerConfig", "Delete User Failed!"), false, false},
    {kTypeDeleteGroup, QT_TRANSLATE_NOOP("CUserManagerConfig", "Delete Group Success!"),
     QT_TRANSLATE_NOOP("CUserManagerConfig", "Delete Group Failed!"), false, true},
};

struct CodeText {
  int code;
  const char* text;
  bool user;  // a text of the user codes (else of the group codes)
};
constexpr CodeText kCodes[] = {
    {-1, QT_TRANSLATE_NOOP("CUserManagerConfig", "Unknown Error!"), true},
    {-1006, QT_TRANSLATE_NOOP("CUserManagerConfig", "The User is Existing!"), true},
    {-1007, QT_TRANSLATE_NOOP("CUserManagerConfig", "This Group is Existing!"), true},
    {-1008, QT_TRANSLATE_NOOP("CUserManagerConfig", "The User is not Existing!"), true},
    {-1009, QT_TRANSLATE_NOOP("CUserManagerConfig", "The Password is Error!"), true},
    {-1011, QT_TRANSLATE_NOOP("CUserManagerConfig", "The User is Reserved!"), true},
    {-1013, QT_TRANSLATE_NOOP("CUserManagerConfig", "It exists Users in this Group!"), false},
    {-1010, QT_TRANSLATE_NOOP("CUserManagerConfig", "This Group is not existing!"), false},
};

QStringList buildKeys() {
  QStringList keys = {"Account",      "AlarmConfig",   "AlarmIO",        "AutoMaintain",   "Backup",
                      "ChannelTitle", "CommConfig",    "CtrlPanel",      "DefaultConfig",  "DelLog",
                      "EncodeConfig", "GeneralConfig", "ModifyLanguage", "ModifyVideoMode"};
  for (int n = 1; n <= 32; ++n) keys << QStringLiteral("Monitor_%1").arg(n, 2, 10, QLatin1Char('0'));
  keys << "NetConfig"
       << "OutputConfig"
       << "PTZControl"
       << "PtzConfig"
       << "QueryLog"
       << "TourConfig"
       << "Record"
       << "RecordConfig";
  for (int n = 1; n <= 15; ++n) keys << QStringLiteral("Replay_%1").arg(n, 2, 10, QLatin1Char('0'));
  keys << "Replay_17"
       << "Replay_18"
       << "Replay_19"
       << "Replay_20"
       << "Replay_16";
  for (int n = 21; n <= 32; ++n) keys << QStringLiteral("Replay_%1").arg(n);
  keys << "ShutDown"
       << "StorageManager"
       << "SysInfo"
       << "SysUpgrade"
       << "Talk_01"
       << "VideoConfig"
       << "IPCCamera"
       << "DigitalManager"
       << "ColorConfig"
       << "TVadjustConfig"
       << "AlarmOutConfig"
       << "Monitor"
       << "Replay"
       << "ImExport";
  return keys;
}

}  // namespace

int authorityCount(const QByteArray& list) { return clampedCount(list, 0, kMaxAuthorities); }
int groupCount(const QByteArray& list) { return clampedCount(list, kGroupCountAt, kMaxGroups); }
int userCount(const QByteArray& list) { return clampedCount(list, kUserCountAt, kMaxUsers); }
QStringList authorities(const QByteArray& list) { return names(list, 0, kListAuthoritiesAt); }

QByteArray user(const QByteArray& list, int index) {
  return entry(list, index, userCount(list), kUsersAt, kUserSize);
}
QByteArray group(const QByteArray& list, int index) {
  return entry(list, index, groupCount(list), kGroupsAt, kGroupSize);
}

int findUser(const QByteArray& list, const QString& name) {
  for (int i = 0; i < userCount(list); ++i)
    if (field(list, kUsersAt + i * kUserSize + kUserNameAt) == name) return i;
  return -1;
}
int findGroup(const QByteArray& list, const QString& name) {
  for (int i = 0; i < groupCount(list); ++i)
    if (field(list, kGroupsAt + i * kGroupSize + kGroupNameAt) == name) return i;
  return -1;
}

QString userName(const QByteArray& user) { return field(user, kUserNameAt); }
QString userGroup(const QByteArray& user) { return field(user, kUserGroupAt); }
QString userMemo(const QByteArray& user) { return field(user, kUserMemoAt); }
bool userSharable(const QByteArray& user) {
  return user.size() > kUserSharableAt && user[kUserSharableAt] != 0;
}
QStringList userAuthorities(const QByteArray& user) { return names(user, 0, kUserAuthoritiesAt); }
QString groupName(const QByteArray& group) { return field(group, kGroupNameAt); }
QString groupMemo(const QByteArray& group) { return field(group, kGroupMemoAt); }
QStringList groupAuthorities(const QByteArray& group) { return names(group, 0, kGroupAuthoritiesAt); }

bool writeName(QByteArray& record, int offset, int width, const QString& text) {
  if (!RecordBytes::writeText(record.data(), int(record.size()), offset, width, text)) {
    RecordBytes::writeText(record.data(), int(record.size()), offset, width, QString());
    return false;
  }
  return true;
}

void writeMemo(QByteArray& record, int offset, const QString& text) {
  RecordBytes::writeText(record.data(), int(record.size()), offset, kNameBytes, text);
}

void writeAuthorities(QByteArray& record, int countAt, int offset, const QStringList& names) {
  const int count = int(std::min<qsizetype>(names.size(), kMaxAuthorities));
  RecordBytes::writeInt(record.data(), int(record.size()), countAt, 4, count);
  for (int i = 0; i < count; ++i)
    RecordBytes::writeText(record.data(), int(record.size()), offset + i * kNameBytes, kNameBytes, names[i]);
}

const QStringList& authorityKeys() {
  static const QStringList keys = buildKeys();
  return keys;
}

QStringList authorityDisplays() {
  QStringList out;
  for (const QString& key : authorityKeys())
    out << QCoreApplication::translate(kContext, key.toUtf8().constData());
  return out;
}

QString displayText(const QString& name, const QStringList& keys, const QStringList& displays) {
  const qsizetype at = keys.indexOf(name);
  return at >= 0 && at < displays.size() ? displays[at] : name;
}

QString resultText(int type, int result) {
  const Outcome* outcome = nullptr;
  for (const Outcome& o : kOutcomes)
    if (o.type == type) outcome = &o;
  if (!outcome) return QString();
  if (result > 0) return QCoreApplication::translate(kContext, outcome->success);
  for (const CodeText& c : kCodes)
    if (c.code == result && ((c.user && outcome->userCodes) || (!c.user && outcome->groupCodes)))
      return QCoreApplication::translate(kContext, c.text);
  return QCoreApplication::translate(kContext, outcome->failure);
}

}  // namespace DeviceUserList
