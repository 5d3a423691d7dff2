// The looks of the large tab and tile buttons (CEnterButton, CVCenterButton):
// three style sheets, on the frame "EnterButton", the icon label
// "BtnLabelIcon" and the text label "BtnLabelText", chosen by the hover mode
// and the checked state.
#pragma once

#include <QString>

class QFrame;
class QLabel;

namespace EnterButtonLook {

// The icon label's sheet: the image as its border image.
QString iconRule(const QString& image);
// The text label's sheet for black text.
QString blackTextRule();

// The checked or unchecked look; the icon is checkedIcon when checked.
void apply(QFrame* frame, QLabel* icon, QLabel* text, bool hoverMode, bool checked, const QString& iconImage,
           const QString& checkedIconImage);
// The look of an unchecked tile under the mouse, and without it.
void applyHover(QFrame* frame, QLabel* icon, QLabel* text, const QString& checkedIconImage);
void applyRest(QFrame* frame, QLabel* icon, QLabel* text, const QString& iconImage);

}  // namespace EnterButtonLook
