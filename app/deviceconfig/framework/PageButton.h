// A configuration page's own tool button (Apply, OK, Cancel, Setting, "+"):
// the style names them all "WhiteToolButton", so the form's name stays as
// the property the record binder, the failed-read lock and the tests go by.
// GUI thread only.
#pragma once

#include <QSize>
#include <QString>

class QToolButton;
class QWidget;

namespace PageButton {

QToolButton* make(QWidget* parent, const QString& text, const char* formName, QSize minimum = QSize());

}  // namespace PageButton
