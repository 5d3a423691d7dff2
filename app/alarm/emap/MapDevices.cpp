/*
 * Looks up device records through CGlobalLogic and builds the texts shown for camera points from
 * them.
 */
#include "MapDevices.h"

#include <QCoreApplication>
#include <cstring>

#include "MapDocument.h"
#include "core/facade/CGlobalLogic.h"

namespace MapDevices {

bool record(int deviceId, Kelm_DeviceInfo& info) {
  // Cleared first, so info holds no leftovers from the caller when there is no facade.
  info = Kelm_DeviceInfo{};
  CGlobalLogic* logic = CGlobalLogic::Instance();
  return logic && logic->getDeviceInfo(deviceId, &info) > 0;
}

QString name(const Kelm_DeviceInfo& info) {
  // The field is filled to its width by some devices: read within it.
  return QString::fromUtf8(info.Name, qsizetype(strnlen(info.Name, sizeof info.Name)));
}

QString name(int deviceId) {
  Kelm_DeviceInfo info;
  return record(deviceId, info) ? name(info) : QString();
}

QString channelNumber(int channel) {
  // Counted in 64 bits: channel + 1 overflows an int for the highest one.
  return QString::number(qint64(channel) + 1);
}

QString pointLabel(const QString& pointId) {
  int device = 0;
  int channel = 0;
  // splitPointId writes its results only on success, so the zeros above remain for an id it cannot
  // split.
  MapDocument::splitPointId(pointId, device, channel);
  return QStringLiteral("%1:%2%3").arg(name(device), QCoreApplication::translate("CMapLabelItem", "Channel"),
                                       channelNumber(channel));
}

QString treeLabel(const QString& pointId) {
  int device = 0;
  int channel = 0;
  MapDocument::splitPointId(pointId, device, channel);
  // Both texts go into one arg() call, so a "%2" inside a device name is not taken for a
  // placeholder.
  return QStringLiteral("%1:%2").arg(name(device), channelNumber(channel));
}

bool isSdkVendor(int vendor) { return vendor == 0 || vendor == 8 || vendor == 9 || vendor == 10; }

}  // namespace MapDevices
