// The raised "MainFrame" panel that fills a settings tab, with the grid its
// controls sit on (margins of 60 on every side).
// Threads: GUI thread only.
#pragma once

class QGridLayout;
class QWidget;

namespace SettingsFrame {
// Lays the frame over the whole tab; the frame's grid, with the spacings given.
QGridLayout* fill(QWidget* tab, int horizontalSpacing, int verticalSpacing);
}  // namespace SettingsFrame
