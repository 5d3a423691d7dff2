#include "ClientLogText.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <array>

#include "core/logs/LogRecordText.h"

namespace ClientLogText {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("CLogInfoClient", text); }

// Operation types by code; null where the program writes no such record.
constexpr std::array<const char*, 24> kSubTypes{
    QT_TRANSLATE_NOOP("CLogInfoClient", "All"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Login"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Logout"),
    nullptr,
    nullptr,
    QT_TRANSLATE_NOOP("CLogInfoClient", "Start Preview"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Stop Preview"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Start Record"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Stop Record"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Start Playback"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Stop Playback"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Download Record"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Open Sound"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Close Sound"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Start Talk"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Stop Talk"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "PTZ Control"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Change Video Color"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Save View"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Remove View"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Call View"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Save Tour Node"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Remove Tour Node"),
    QT_TRANSLATE_NOOP("CLogInfoClient", "Call Tour"),
};
// The last code the selector offers; the tour codes after it are only shown.
constexpr int kLastOffered = 20;

// The entry's local time as stored, formatted without a QDateTime: a local
// one asks the time zone each time, which an export of a million rows feels.
// False for a time that plain form cannot show.
template <typename Char>
bool plainTime(const Kelm_LogInfo& r, Char (&text)[kTimeLength]) {
  // The static checks: a QDate of its own would go through its day number.
  if (!QDate::isValid(r.Year, r.Month, r.Day) || !QTime::isValid(r.Hour, r.Minute, r.Second) ||
      r.Year < 1000 || r.Year > 9999)
    return false;
  const auto put = [&text](int at, int value, int digits) {
    for (int i = digits - 1; i >= 0; --i, value /= 10) text[at + i] = Char('0' + value % 10);
  };
  put(0, r.Year, 4);
  text[4] = Char('-');
  put(5, r.Month, 2);
  text[7] = Char('-');
  put(8, r.Day, 2);
  text[10] = Char(' ');
  put(11, r.Hour, 2);
  text[13] = Char(':');
  put(14, r.Minute, 2);
  text[16] = Char(':');
  put(17, r.Second, 2);
  return true;
}

QString timeText(const Kelm_LogInfo& r) {
  char16_t text[kTimeLength];
  if (plainTime(r, text)) return QString(reinterpret_cast<const QChar*>(text), kTimeLength);
  return QDateTime(QDate(r.Year, r.Month, r.Day), QTime(r.Hour, r.Minute, r.Second))
      .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// The fixed remarks, by the keyword of the info that names them; the first
// match wins.
struct RemarkRule {
  const char* keyword;
  const char* prefix;
  const char* text;
};
constexpr std::array<RemarkRule, kRemarkRules> kRemarks{{
    {"Main", QT_TRANSLATE_NOOP("CLogInfoClient", "Stream Type:"),
     QT_TRANSLATE_NOOP("CLogInfoClient", "Main Stream")},
    {"Sub", QT_TRANSLATE_NOOP("CLogInfoClient", "Stream Type:"),
     QT_TRANSLATE_NOOP("CLogInfoClient", "Sub Stream")},
    {"Local Playback", nullptr, QT_TRANSLATE_NOOP("CLogInfoClient", "Local Playback")},
    {"Device Playback", nullptr, QT_TRANSLATE_NOOP("CLogInfoClient", "Device Playback")},
}};

}  // namespace

QString subTypeText(int code) {
  // "All" names the selector's entry, never a record.
  if (code <= 0 || size_t(code) >= kSubTypes.size() || !kSubTypes[size_t(code)]) return {};
  return tr(kSubTypes[size_t(code)]);
}

QList<int> offeredSubTypes() {
  QList<int> codes;
  for (int code = 0; code <= kLastOffered; ++code)
    if (kSubTypes[size_t(code)]) codes << code;
  return codes;
}

int remarkRule(QStringView info) {
  for (size_t i = 0; i < kRemarks.size(); ++i)
    if (info.contains(QLatin1StringView(kRemarks[i].keyword))) return int(i);
  return -1;
}

int remarkRule(std::string_view info) {
  for (size_t i = 0; i < kRemarks.size(); ++i)
    if (info.find(kRemarks[i].keyword) != std::string_view::npos) return int(i);
  return -1;
}

QString remarkRuleText(int rule) {
  if (rule < 0 || size_t(rule) >= kRemarks.size()) return {};
  const RemarkRule& r = kRemarks[size_t(rule)];
  return r.prefix ? tr(r.prefix) + tr(r.text) : tr(r.text);
}

QString remarkText(const QString& info) {
  const int rule = remarkRule(QStringView(info));
  return rule < 0 ? info : remarkRuleText(rule);
}

void timeUtf8(const Kelm_LogInfo& record, std::string& out) {
  char text[kTimeLength];
  if (plainTime(record, text))
    out.assign(text, kTimeLength);
  else
    out = timeText(record).toStdString();
}

qint64 exportChannel(int channelId) { return qint64(qMax(channelId, -1)) + 1; }

Cells cells(const Kelm_LogInfo& record, const QString& loggedInUser, const DeviceName& deviceName, Use use,
            const std::function<QString(int)>& errorText) {
  Cells c;
  c.time = timeText(record);
  c.user = LogRecordText::fromField(record.DeviceName, sizeof record.DeviceName);
  if (c.user.isEmpty()) c.user = loggedInUser;
  c.type = subTypeText(record.SubLogType);
  if (record.DeviceID > 0 && deviceName) {
    QString name;
    const int found = deviceName(record.DeviceID, &name);
    if (found >= 1)
      c.device = name;
    else if (use == Use::Table && errorText)
      c.device = errorText(found);
  }
  // Counted in 64 bits: a channel read from the file may be the largest int.
  if (use == Use::Table) {
    if (record.ChannelID >= 0) c.channel = QString::number(qint64(record.ChannelID) + 1);
  } else {
    c.channel = QString::number(exportChannel(record.ChannelID));
  }
  c.remark = remarkText(LogRecordText::fromField(record.Info, sizeof record.Info));
  return c;
}

}  // namespace ClientLogText
