// Sizes laid out for one font that must still hold their text under another:
// fonts differ from one desktop to the next (the same point size can be a
// third taller), so a designed size grows to what the widget's font needs
// and never shrinks.
// GUI thread only.
#pragma once

#include <QSize>

class QWidget;

class TextFit {
 public:
  // designed, or one line of the widget's font with its margins and frame
  // where that is more.
  static int height(const QWidget& widget, int designed);
  // designed, grown to the widget's size hint (a button with its text and
  // the style sheet's padding) where that is more.
  static QSize size(const QWidget& widget, QSize designed);
};
