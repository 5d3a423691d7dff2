// A device's own accounts as its 727,732-byte list record holds them: the
// authority names the device knows, its groups and its users, each with
// their authority names; and the records of the operations that change
// them, one entry at a time.
//
// The record comes from the device: every count is held to its array (200
// authorities, 50 groups, 60 users, 200 authorities per entry) and every
// text is read within its field, so no count or text reads past the
// record, however the device filled it. Names and passwords are written
// only when they fit their field with its terminator (writeName); a memo
// that does not fit is cut on a character boundary.
//
// Pure functions over the bytes; GUI thread (translations).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace DeviceUserList {

// Record sizes and layouts.
constexpr int kListSize = 727732;
constexpr int kUserSize = 6632;
constexpr int kGroupSize = 6468;
constexpr int kModifyUserSize = 6664;
constexpr int kModifyGroupSize = 6500;
constexpr int kPasswordChangeSize = 288;
constexpr int kNameBytes = 32;
constexpr int kPasswordBytes = 128;
constexpr int kMaxAuthorities = 200;
constexpr int kMaxGroups = 50;
constexpr int kMaxUsers = 60;
// Offsets in the list record.
constexpr int kGroupCountAt = 6404;
constexpr int kGroupsAt = 6408;
constexpr int kUserCountAt = 329808;
constexpr int kUsersAt = 329812;
// Offsets in a user record.
constexpr int kUserGroupAt = 6404;
constexpr int kUserMemoAt = 6436;
constexpr int kUserNameAt = 6468;
constexpr int kUserPasswordAt = 6500;
constexpr int kUserDeviceFlagAt = 6628;
constexpr int kUserSharableAt = 6629;
// Offsets in a group record.
constexpr int kGroupMemoAt = 4;
constexpr int kGroupNameAt = 36;
constexpr int kGroupAuthoritiesAt = 68;

// Configuration types of the list and its operations.
constexpr int kTypeList = 54;
constexpr int kTypeAddUser = 55;
constexpr int kTypeAddGroup = 56;
constexpr int kTypeModifyUser = 57;
constexpr int kTypeModifyGroup = 58;
constexpr int kTypeModifyPassword = 59;
constexpr int kTypeDeleteUser = 60;
constexpr int kTypeDeleteGroup = 61;
constexpr int kTypeReload = 62;

// Counts held to their arrays (and to 0 from below).
int authorityCount(const QByteArray& list);
int groupCount(const QByteArray& list);
int userCount(const QByteArray& list);
QStringList authorities(const QByteArray& list);

// One entry's record, copied whole (empty outside the counts).
QByteArray user(const QByteArray& list, int index);
QByteArray group(const QByteArray& list, int index);
// The first entry of that name, or -1.
int findUser(const QByteArray& list, const QString& name);
int findGroup(const QByteArray& list, const QString& name);

// Fields of one user or group record.
QString userName(const QByteArray& user);
QString userGroup(const QByteArray& user);
QString userMemo(const QByteArray& user);
bool userSharable(const QByteArray& user);
QStringList userAuthorities(const QByteArray& user);
QString groupName(const QByteArray& group);
QString groupMemo(const QByteArray& group);
QStringList groupAuthorities(const QByteArray& group);

// Writes a name or password into its field with its terminator; false
// (the field left zero) when its bytes do not fit.
bool writeName(QByteArray& record, int offset, int width, const QString& text);
// Writes a free text, cut on a character boundary to fit.
void writeMemo(QByteArray& record, int offset, const QString& text);
// Writes an authority list at offset (count word before it at countAt).
void writeAuthorities(QByteArray& record, int countAt, int offset, const QStringList& names);

// The device's authority keys the client knows, in their fixed order, and
// their texts in the user page's context.
const QStringList& authorityKeys();
QStringList authorityDisplays();
// A name's display text: its key's entry of displays, or the name itself.
QString displayText(const QString& name, const QStringList& keys, const QStringList& displays);

// The message of an operation's result: success, a device code's text, or
// the operation's failure text (the context is the asking dialog's).
QString resultText(int type, int result);

}  // namespace DeviceUserList
