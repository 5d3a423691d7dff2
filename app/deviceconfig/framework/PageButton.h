// A configuration page's own tool button (Apply, OK, Cancel, Setting, "+"):
// the style names them all "WhiteToolButton", so the form's name stays as
// the property the record binder, the failed-read lock and the tests go by.
// GUI thread only.
#pragma once

#include <QSize>
#include <QString>

class QGridLayout;
class QHBoxLayout;
class QToolButton;
class QWidget;

namespace PageButton {

QToolButton* make(QWidget* parent, const QString& text, const char* formName, QSize minimum = QSize());
// A row to be nested in grid (the page's buttons, a field and its unit),
// spaced as the grid spaces its columns.
QHBoxLayout* rowFor(const QGridLayout* grid);

}  // namespace PageButton
