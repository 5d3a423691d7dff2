// Texts a widget shows cut off, found the way an operator sees them: each
// finder names what it found (object name, text, width against the width
// needed) and answers "" when everything shows whole.
#pragma once

#include <string>

class QAbstractItemView;
class QWidget;

namespace widgettest {

// Visible text buttons and table column titles under root.
std::string clippedTexts(const QWidget& root);
// Visible spin and date-time fields under root narrower than their text.
std::string clippedFields(const QWidget& root);
// Cells of the view whose text is wider than the cell and that have no tool
// tip saying it whole.
std::string clippedCells(const QAbstractItemView& view);

}  // namespace widgettest
