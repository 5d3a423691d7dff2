// The few settings and services of the program that the common widgets read:
// the application folder and skin theme, the configured GUI font size, the
// window-frame switch, the interface scale, a device's name and the Caps Lock
// state. The shell installs an implementation over its settings store and
// engine facade at start-up, before the first widget is built; until then, and
// in tests that install nothing, the defaults of this base class apply (the
// settings' own defaults).
// Threads: GUI thread only. Ownership: install() does not take the object; the
// installer keeps it alive until it installs another one or nullptr.
#pragma once

#include <QString>
#include <cstdint>

class WidgetEnvironment {
 public:
  virtual ~WidgetEnvironment() = default;

  // The folder that holds "skin/<theme>": the executable's folder by default.
  virtual QString applicationFolder() const;
  // GUI/theme: the skin folder's name.
  virtual QString theme() const { return QStringLiteral("default"); }
  // GUI/FontSize as the settings cache it (already rescaled at load).
  virtual int fontPointSize() const { return 10; }
  // GUI/hasframe: windows keep the system frame; title bars hide their buttons.
  virtual bool hasFrame() const { return false; }
  // The interface scale factor that pixel sizes are multiplied by.
  virtual double uiScale() const { return 1.0; }
  // The stored name of a device, empty when unknown.
  virtual QString deviceName(int32_t deviceId) const;
  // Whether the keyboard's Caps Lock is on (false where the platform cannot tell).
  virtual bool capsLockOn() const;

  static const WidgetEnvironment& current();
  static void install(const WidgetEnvironment* environment);
};
