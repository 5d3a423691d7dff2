#include "DeviceTreeMenu.h"

#include "DeviceOperation.h"
#include "ModelRoles.h"

namespace {
// Recorders: device types 1 and 3.
bool isRecorderType(int type) { return type == 1 || type == 3; }
// Vendors offered talk and the device entries of a camera or channel.
bool talkVendor(int vendor) {
  return vendor == 0 || vendor == 8 || vendor == 9 || vendor == 3 || vendor == 10;
}
// Vendors offered talk on a recorder (vendor 3 talks only through cameras).
bool recorderTalkVendor(int vendor) { return vendor == 0 || vendor == 8 || vendor == 9 || vendor == 10; }

bool remoteConfigOffered(const DeviceMenuFacts& f) {
  return !isOwnConfigVendor(f.vendor) || f.configToolOffered;
}

void add(QList<DeviceMenuEntry>& out, const char* text, int code, bool checkable = false,
         bool checked = false) {
  out.append({QString::fromLatin1(text), code, checkable, checked});
}
}  // namespace

bool isOwnConfigVendor(int vendor) { return vendor == 0 || vendor == 8 || vendor == 9 || vendor == 10; }

QList<DeviceMenuEntry> deviceTreeMenuEntries(const DeviceMenuFacts& f) {
  QList<DeviceMenuEntry> out;
  if (f.usage != 0 && f.usage != 7) return out;
  const bool live = f.usage == 0;

  if (f.kind == GroupItem) {
    if (!live) return out;
    if (f.id != 0 && f.localAccount) {
      add(out, "Remove", OpRemoveGroup);
      add(out, "Edit Group Name", OpEditGroupName);
      add(out, "AscendingOrder", OpSortAscending);
      add(out, "DescendingOrder", OpSortDescending);
    }
    add(out, "Sync all device System Time", OpSyncGroupTime);
    add(out, "Auto Realplay Main Stream", OpAutoPlayGroupMain);
    add(out, "Auto Realplay Sub Stream", OpAutoPlayGroupSub);
    return out;
  }

  const bool loggedInDevice = f.kind == DeviceItem && f.deviceRole > 0;
  const bool cameraItem = f.kind == DeviceItem && f.singleChannel && loggedInDevice;
  if ((f.kind == ChannelItem || cameraItem) && f.sourceOnline > 0) {
    add(out, "Main Stream", OpPlayMain, true, live && f.playStream == 0);
    add(out, "Extra Stream", OpPlaySub, true, live && f.playStream == 1);
    if (!live) return out;
    if (f.playStream != kNotPlaying) add(out, "Close", OpStopPlay);
    if (cameraItem && f.hasTalkState && talkVendor(f.vendor)) {
      add(out, "Reboot Device", OpReboot);
      if (f.localAccount) add(out, "Edit Device Name", OpEditDeviceName);
      add(out, "Sync The System Time", OpSyncTime);
      add(out, "Talk", OpTalkChannel, true, f.talkOpen);
      if (remoteConfigOffered(f)) add(out, "Remote Config", OpRemoteConfig);
      add(out, "Reset Config", OpResetConfig);
    }
    if (f.kind == ChannelItem && f.hasTalkState && talkVendor(f.vendor)) {
      add(out, "Edit Channel Name", OpEditChannelName);
      if (f.recordRead && isRecorderType(f.deviceType))
        add(out, "Talk", OpTalkChannel, true, f.talkOpen && f.talkChannel == f.id);
    }
  } else if (f.kind == ChannelItem || (f.kind == DeviceItem && !live)) {
    return out;
  }

  if (f.kind != DeviceItem || !live) return out;
  if (loggedInDevice && !f.singleChannel) {
    add(out, "OpenAll By Main Stream", OpPlayDeviceMain);
    add(out, "OpenAll By Sub Stream", OpPlayDeviceSub);
    add(out, "CloseAll Channels", OpStopDevice);
    if (f.localAccount) add(out, "Edit Device Name", OpEditDeviceName);
    add(out, "Reboot Device", OpReboot);
    add(out, "Sync The System Time", OpSyncTime);
    if (f.hasTalkState && recorderTalkVendor(f.vendor))
      add(out, "Talk", OpTalkDevice, true, f.talkOpen && f.talkChannel == -1);
    if (f.recordRead && f.netDiagnosis != 0 && f.netDetectOffered) add(out, "Net Detect", OpNetDetect);
    if (remoteConfigOffered(f)) add(out, "Remote Config", OpRemoteConfig);
    add(out, "Reset Config", OpResetConfig);
  }
  if (loggedInDevice)
    add(out, "Logout", OpLogout);
  else
    add(out, "Login", OpLogin);
  if (f.localAccount) add(out, "Delete Device", OpDeleteDevice);
  return out;
}
