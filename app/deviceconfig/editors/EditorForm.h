// Small pieces the region and rule dialogs build their forms from. The style
// sheet gives white buttons their look by the object name "WhiteToolButton",
// so such a button keeps its form name in the "formName" property, where
// tests and the configuration round trip look for it.
// GUI thread only.
#pragma once

#include <QSize>
#include <QString>

class QAbstractButton;
class QLabel;
class QToolButton;
class QWidget;

namespace EditorForm {

constexpr const char* kFormName = "formName";

// A tool button renamed "WhiteToolButton", its form name kept.
QToolButton* whiteToolButton(QWidget* parent, const QString& formName, const QString& text, QSize minimum);
// Renames a built button "WhiteToolButton", keeping its form name.
void makeWhite(QAbstractButton* button);
// The button under root whose form name (or object name) is name.
QAbstractButton* button(const QWidget* root, const QString& name);
// The legend swatch "labelSelectColor", filled with the skin's colour of
// unselected motion cells.
QLabel* unselectedSwatch(QWidget* parent, QSize size);

}  // namespace EditorForm
