// The texts of one device log entry: the entry's group (its sub-type, 1 to
// 7) gives the type text, its code within the group (its status) the
// sub-type text, and both with the entry's info text give the remark that
// the device log tab shows in its table and writes into its exports.
//
// Every fixed text passes through the translations of the caller's context
// (the device log tab's "CLogInfoDevice", the device log page's
// "CDeviceLogInfo"); the device's own info text, the brackets and the space
// do not. The texts are marked for translation in the tab's context. An entry that the tables do not describe
// shows its sub-type text as remark, or nothing for an unknown group.
//
// Pure function: any thread (the export writes lines on an engine thread).
#pragma once

#include <QString>

struct DeviceLogTexts {
  QString type;
  QString subType;
  QString remark;
};

// The device log tab's translation context, the one null stands for.
inline constexpr const char* kDeviceLogTabContext = "CLogInfoDevice";

DeviceLogTexts translateDeviceLogEntry(int group, int code, const QString& info,
                                       const char* context = kDeviceLogTabContext);
