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
QString timeText(const Kelm_LogInfo& r) {
  const QDate day(r.Year, r.Month, r.Day);
  const QTime clock(r.Hour, r.Minute, r.Second);
  if (day.isValid() && clock.isValid() && r.Year >= 1000 && r.Year <= 9999) {
    char16_t text[19];
    const auto put = [&text](int at, int value, int digits) {
      for (int i = digits - 1; i >= 0; --i, value /= 10) text[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, r.Year, 4);
    text[4] = u'-';
    put(5, r.Month, 2);
    text[7] = u'-';
    put(8, r.Day, 2);
    text[10] = u' ';
    put(11, r.Hour, 2);
    text[13] = u':';
    put(14, r.Minute, 2);
    text[16] = u':';
    put(17, r.Second, 2);
    return QString(reinterpret_cast<const QChar*>(text), 19);
  }
  return QDateTime(day, clock).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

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

QString remarkText(const QString& info) {
  if (info.contains(QLatin1String("Main"))) return tr("Stream Type:") + tr("Main Stream");
  if (info.contains(QLatin1String("Sub"))) return tr("Stream Type:") + tr("Sub Stream");
  if (info.contains(QLatin1String("Local Playback"))) return tr("Local Playback");
  if (info.contains(QLatin1String("Device Playback"))) return tr("Device Playback");
  return info;
}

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
  if (use == Use::Table) {
    if (record.ChannelID >= 0) c.channel = QString::number(record.ChannelID + 1);
  } else {
    c.channel = QString::number(qMax(record.ChannelID, -1) + 1);
  }
  c.remark = remarkText(LogRecordText::fromField(record.Info, sizeof record.Info));
  return c;
}

}  // namespace ClientLogText
