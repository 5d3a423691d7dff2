// The desktop alarm tip, when the settings ask for it ("Show Alarm Tips",
// AlarmGlobal/showAlarmTips): made when the main window opens and shown at
// the screen's lower right, it counts the alarm list's untreated alarms, is
// hidden and shown again from the tray's action, and opens the alarm list in
// the main window on a double click. Nothing else asks for the tip, so
// without the setting it is never made (the tray then offers no action).
// GUI thread only.
#pragma once

class CFuncWidgetManager;
class CNorvMainWidget;
class QWidget;

namespace DesktopAlarmTip {

// Pixels between the tip and the screen's edges.
constexpr int kScreenMargin = 20;

// Makes and shows the tip when the settings ask for it; the tip, or null.
QWidget* open(CFuncWidgetManager& pages, CNorvMainWidget& window);

}  // namespace DesktopAlarmTip
