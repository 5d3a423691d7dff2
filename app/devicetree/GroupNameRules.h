// The rules a new group name must pass before the engine stores it: not
// empty, no single quote, at most 63 bytes in its stored (UTF-8) form, so the
// 64-byte field keeps its terminator and no character is ever cut, and the
// name of no other group (every group is read, however many there are).
// Threads: GUI thread.
#pragma once

#include <QString>

class CGlobalLogic;

namespace GroupNameRules {

enum class Verdict { Ok, Empty, TooLong, Quote, Taken };

// The longest stored name, in bytes.
constexpr int kMaxNameBytes = 63;

// The checks that need no store: empty, too long, a quote.
Verdict checkText(const QString& name);
// Every check; groupId is the group being renamed (its own name is no clash).
Verdict check(CGlobalLogic& logic, const QString& name, int groupId);
// The notice for a refusal ("" for Ok), translated.
QString notice(Verdict verdict);

}  // namespace GroupNameRules
