#include "network/NetPortCheck.h"

#include <QCoreApplication>

#include "binding/RecordBytes.h"

namespace NetPortCheck {

namespace {
constexpr const char* kContext = "CNetTCPIPConfig";

struct Port {
  int64_t value;
  const char* name;
};
}  // namespace

QString conflict(const char* record, int size) {
  const bool onvif = RecordBytes::readInt(record, size, kHasOnvifPort, 1, false) != 0;
  const Port ports[] = {
      {RecordBytes::readInt(record, size, kTcpPort, 4, true),
       QT_TRANSLATE_NOOP("CNetTCPIPConfig", "TCP Port")},
      {RecordBytes::readInt(record, size, kHttpPort, 4, true),
       QT_TRANSLATE_NOOP("CNetTCPIPConfig", "Http Port")},
      {RecordBytes::readInt(record, size, kRtspPort, 4, true),
       QT_TRANSLATE_NOOP("CNetTCPIPConfig", "RTSP Port")},
      {onvif ? RecordBytes::readInt(record, size, kOnvifPort, 4, true) : 0,
       QT_TRANSLATE_NOOP("CNetTCPIPConfig", "Onvif Port")},
  };
  const int count = onvif ? 4 : 3;
  for (int i = 0; i < count; ++i) {
    if (ports[i].value >= kReservedFirst && ports[i].value <= kReservedLast)
      return QCoreApplication::translate(kContext, "Port Conflict");
  }
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      if (ports[i].value != ports[j].value) continue;
      return QCoreApplication::translate(kContext, ports[i].name) +
             QCoreApplication::translate(kContext, " and ") +
             QCoreApplication::translate(kContext, ports[j].name) +
             QCoreApplication::translate(kContext, " Conflict");
    }
  }
  return {};
}

QString fixedPort(const QString& text) {
  constexpr qint64 kHighest = 65535;
  bool number = false;
  const qint64 value = text.toLongLong(&number);
  if (!number || value <= 0) return QStringLiteral("1");
  if (value > kHighest) return QString::number(kHighest);
  return {};
}

}  // namespace NetPortCheck
