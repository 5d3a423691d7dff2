// The texts of the client's own operation log as the client log tab shows
// and exports them: the names of the operation types, the ones its type
// selector offers, the remark a record's info becomes, and the cells of one
// record. Texts go through the tab's translations (context
// "CLogInfoClient"). Pure functions: any thread (the export formats its
// lines on a worker).
#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <string>
#include <string_view>

#include "KelmRecords.h"

namespace ClientLogText {

// The name of an operation type (a record's sub-type); empty for a code
// the program never writes.
QString subTypeText(int code);
// The codes the type selector offers, "All" (0) first; the tour codes are
// shown in rows but not offered.
QList<int> offeredSubTypes();
// What a record's info is shown as: the stream kind or playback kind it
// names, else the info itself.
QString remarkText(const QString& info);
// The same in parts, for lines built without a QString: the fixed remark
// an info names (0 to kRemarkRules - 1), or -1 when the info shows as it
// stands. Every keyword is ASCII, so UTF-16 and UTF-8 forms of one info
// name the same remark.
constexpr int kRemarkRules = 4;
int remarkRule(QStringView info);
int remarkRule(std::string_view info);
QString remarkRuleText(int rule);

// A record's time as the table and the export show it, in UTF-8 (replacing
// what `out` held), and an export's channel number (0 for none).
constexpr int kTimeLength = 19;
void timeUtf8(const Kelm_LogInfo& record, std::string& out);
qint64 exportChannel(int channelId);

// One record as the table and the export show it. Device and channel are
// empty where the record names none (device id 0 or less, channel below
// 0); a device that no longer exists shows the engine's text for it in the
// table and nothing in the export.
struct Cells {
  QString time;
  QString user;
  QString type;
  QString device;
  QString channel;
  QString remark;
};
// The device's name, or an empty name and the engine's failure code (< 1).
using DeviceName = std::function<int(int deviceId, QString* name)>;
enum class Use { Table, Export };
Cells cells(const Kelm_LogInfo& record, const QString& loggedInUser, const DeviceName& deviceName, Use use,
            const std::function<QString(int)>& errorText);

}  // namespace ClientLogText
