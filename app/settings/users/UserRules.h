// The rules the local users pages put on what they store, as plain functions
// the card, the rights dialog and their tests share: which account names and
// passwords fit the user store's fields, and the rights bits with their names.
// Threads: reentrant.
#pragma once

#include <QString>
#include <QStringList>

namespace UserRules {

// A name's UTF-8 form is shorter than this many bytes (the store's 64-byte
// field keeps its terminator).
constexpr int kNameBytes = 64;
// A password's UTF-8 form has at most this many bytes.
constexpr int kPasswordBytes = 32;
// The list offers the Add tile while fewer accounts than this exist.
constexpr int kMaxAccounts = 6;
// The rights the dialog lists: bits 0 to 9 of an account's rights mask.
constexpr int kRightCount = 10;
// The rights of a new account: all 16 bits.
constexpr int kNewAccountRights = 0xffff;
// "operator", then "operator2" up to this number.
constexpr int kLastDefaultNumber = 254;

// Empty when the (already trimmed) text may stand as an account name, else
// the message that refuses it. The empty name passes here; saving refuses it.
QString nameError(const QString& trimmed);

// Whether the password fits its field; a longer one is refused, never cut.
bool passwordFits(const QString& password);

// The n-th default name of a new account: "operator", "operator2", ...
QString defaultName(int n);

// The translated names of rights 0 to 9, in bit order.
QStringList rightNames();

// The mask of the given rights bits (0 to 9; others are ignored).
int rightsMask(const QList<int>& bits);

}  // namespace UserRules
