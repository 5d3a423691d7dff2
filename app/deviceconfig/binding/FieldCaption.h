// The caption an operator sees beside a bound field: what a message about
// the field calls it. GUI thread.
#pragma once

#include <QString>

class QWidget;

namespace FieldCaption {

// The field's accessible name; else the text of the label whose buddy it
// is; else the label before it in its row of the page's layout (a grid row,
// or the box it sits in); else its object name. Without mnemonics and the
// trailing colon.
QString of(const QWidget* field);

}  // namespace FieldCaption
