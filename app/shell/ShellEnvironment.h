// The widgets' view of the program's settings and engine: the settings
// store's theme, font size, frame switch and scale, the skins beside the
// executable, and device names from the facade. Installed at start-up
// before the first widget. GUI thread only.
#pragma once

#include "widgets/WidgetEnvironment.h"

class ShellEnvironment : public WidgetEnvironment {
 public:
  // folder: where the skins lie; empty: the executable's folder.
  explicit ShellEnvironment(const QString& folder = QString()) : m_folder(folder) {}

  QString applicationFolder() const override;
  QString theme() const override;
  int fontPointSize() const override;
  bool hasFrame() const override;
  double uiScale() const override;
  QString deviceName(int32_t deviceId) const override;

 private:
  QString m_folder;
};
