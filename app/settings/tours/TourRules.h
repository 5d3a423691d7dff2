// The rules the tour pages put on what they store, as plain functions the
// pages and their tests share: the names that fit the engine's fixed text
// fields, the default group name and the shortest stay of a project.
// Threads: reentrant.
#pragma once

#include <QString>
#include <cstddef>

#include "KelmRecords.h"

namespace TourRules {

// The store keeps at most this many groups; "Tour Task 255" is the last default name.
constexpr int kMaxGroups = 255;
// Group names are shorter than this many characters.
constexpr int kGroupNameChars = 64;
// Project names are at most this many characters.
constexpr int kProjectNameChars = 32;
// A group shows at most this many projects.
constexpr int kMaxProjects = 30;

// Whether the UTF-8 form of text fits a zero-terminated field of fieldBytes.
bool fitsField(const QString& text, std::size_t fieldBytes);

// Empty when name may be stored as a group name, else the message that refuses it.
QString groupNameError(const QString& name);

// "Tour Task n".
QString groupName(int n);

// Writes text into a record's name field; false, leaving the field as it
// was, when the text does not fit (it is refused, never cut).
bool storeName(char (&field)[KELM_NAME_LEN], const QString& text);

// The shortest stay of a project that shows boundWindows windows, each
// shown for oneWindowSeconds.
int minimumStay(int boundWindows, int oneWindowSeconds);

}  // namespace TourRules
