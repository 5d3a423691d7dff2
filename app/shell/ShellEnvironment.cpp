/*
 * Answers the widget layer's questions from the settings store and the engine facade; the skins
 * folder is the one value held here, the rest is asked anew at each call.
 */
#include "shell/ShellEnvironment.h"

#include <cstring>

#include "CGlobalLogic.h"
#include "core/settings/CMainIni.h"

QString ShellEnvironment::applicationFolder() const {
  return m_folder.isEmpty() ? WidgetEnvironment::applicationFolder() : m_folder;
}

QString ShellEnvironment::theme() const { return CMainIni::theme(); }
int ShellEnvironment::fontPointSize() const { return CMainIni::fontSize(); }
bool ShellEnvironment::hasFrame() const { return CMainIni::hasFrame(); }
double ShellEnvironment::uiScale() const { return CMainIni::uiScale(); }

QString ShellEnvironment::deviceName(int32_t deviceId) const {
  Kelm_DeviceInfo device;
  std::memset(&device, 0, sizeof device);
  if (CGlobalLogic::Instance()->getDeviceInfo(deviceId, &device) < 1) return QString();
  // A name that fills the whole array has no closing zero, so the length is bounded by the array.
  return QString::fromUtf8(device.Name, int(strnlen(device.Name, sizeof device.Name)));
}
