// The raised "MainFrame" panel that fills a settings tab, with the grid its
// controls sit on (margins of 60 on every side).
// Threads: GUI thread only.
#pragma once

class QCheckBox;
class QGridLayout;
class QLabel;
class QString;
class QWidget;

namespace SettingsFrame {
// Lays the frame over the whole tab; the frame's grid, with the spacings given.
QGridLayout* fill(QWidget* tab, int horizontalSpacing, int verticalSpacing);
// A label or check box with the object name the skin and tests find it by.
QLabel* label(QWidget* parent, const char* name, const QString& text);
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text);
}  // namespace SettingsFrame
