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
  const QDateTime time(QDate(record.Year, record.Month, record.Day),
                       QTime(record.Hour, record.Minute, record.Second));
  c.time = time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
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
