// Names the scroll bars of an item view "VerticalScrollBar" and
// "HorizontalScrollBar", the names by which the style sheet draws them.
#pragma once

class QAbstractScrollArea;

void nameScrollBars(QAbstractScrollArea& view);
