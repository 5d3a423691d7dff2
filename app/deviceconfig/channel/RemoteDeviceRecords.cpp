#include "channel/RemoteDeviceRecords.h"

#include <QCoreApplication>

namespace RemoteDeviceRecords {

bool entryUsed(const char* entry) { return entry && entry[kAddress] != 0; }

QString deviceTypeText(int type) {
  static const char* const kTexts[] = {
      QT_TRANSLATE_NOOP("CDigitalChannelConfig", "IPC"), QT_TRANSLATE_NOOP("CDigitalChannelConfig", "DVR"),
      QT_TRANSLATE_NOOP("CDigitalChannelConfig", "HVR"), QT_TRANSLATE_NOOP("CDigitalChannelConfig", "IPC"),
      QT_TRANSLATE_NOOP("CDigitalChannelConfig", "NVR"), QT_TRANSLATE_NOOP("CDigitalChannelConfig", "IPC")};
  if (type < 0 || type >= int(std::size(kTexts))) return QString::number(type);
  return QCoreApplication::translate("CDigitalChannelConfig", kTexts[type]);
}

QString dotted(const char* b) {
  const auto* u = reinterpret_cast<const unsigned char*>(b);
  return QStringLiteral("%1.%2.%3.%4").arg(u[0]).arg(u[1]).arg(u[2]).arg(u[3]);
}

}  // namespace RemoteDeviceRecords
