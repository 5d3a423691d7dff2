// Colours a label's text so that it shows under the skin's style sheet too:
// the colour goes into the palette (what the widget reports) and into the
// label's own style sheet (what the skin's label rule would otherwise win).
// GUI thread only.
#pragma once

class QColor;
class QLabel;

void setLabelTextColour(QLabel& label, const QColor& colour);
