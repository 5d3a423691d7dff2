#include "widgets/buttons/EnterButtonLook.h"

#include <QFrame>
#include <QLabel>

namespace EnterButtonLook {

namespace {
const char* const kWhiteFlat = "#EnterButton{background-color:rgb(255,255,255);border:0px;}";
const char* const kGreyFlat = "#EnterButton{background-color:rgb(232,233,236);border:0px;}";
const char* const kBlueChecked =
    "#EnterButton{background-color:rgb(77,90,255);border:1px solid rgb(112,112,112);}"
    "#EnterButton:hover{background-color:rgb(138,146,255);border:1px solid rgb(98,114,180);}";
const char* const kWhiteUnchecked =
    "#EnterButton{background-color:rgb(255,255,255);border:1px solid rgb(112,112,112);}"
    "#EnterButton:hover{background-color:rgb(77,90,255);border:1px solid rgb(98,114,180);}";
const char* const kBlueText = "#BtnLabelText{border:0px;color:rgb(77,90,255);}";
const char* const kWhiteText = "#BtnLabelText{border:0px;color:rgb(255,255,255);}";
}  // namespace

QString iconRule(const QString& image) {
  return QStringLiteral("#BtnLabelIcon{border:0px;border-image:url(%1);}").arg(image);
}

QString blackTextRule() { return QStringLiteral("#BtnLabelText{border:0px;color:rgb(0,0,0);}"); }

void apply(QFrame* frame, QLabel* icon, QLabel* text, bool hoverMode, bool checked, const QString& iconImage,
           const QString& checkedIconImage) {
  const char* frameRule =
      hoverMode ? (checked ? kWhiteFlat : kGreyFlat) : (checked ? kBlueChecked : kWhiteUnchecked);
  frame->setStyleSheet(QLatin1String(frameRule));
  icon->setStyleSheet(iconRule(checked ? checkedIconImage : iconImage));
  if (!checked)
    text->setStyleSheet(blackTextRule());
  else
    text->setStyleSheet(QLatin1String(hoverMode ? kBlueText : kWhiteText));
}

void applyHover(QFrame* frame, QLabel* icon, QLabel* text, const QString& checkedIconImage) {
  frame->setStyleSheet(QLatin1String(kWhiteFlat));
  icon->setStyleSheet(iconRule(checkedIconImage));
  text->setStyleSheet(QLatin1String(kBlueText));
}

void applyRest(QFrame* frame, QLabel* icon, QLabel* text, const QString& iconImage) {
  frame->setStyleSheet(QLatin1String(kGreyFlat));
  icon->setStyleSheet(iconRule(iconImage));
  text->setStyleSheet(blackTextRule());
}

}  // namespace EnterButtonLook
