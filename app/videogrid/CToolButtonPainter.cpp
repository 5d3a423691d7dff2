#include "CToolButtonPainter.h"

#include <QAction>
#include <QEvent>
#include <QStylePainter>
#include <QToolButton>

CToolButtonPainter* CToolButtonPainter::Instance() {
  static CToolButtonPainter* const instance = new CToolButtonPainter;
  return instance;
}

QStyleOptionToolButton CToolButtonPainter::optionFor(const QToolButton* button) {
  QStyleOptionToolButton option;
  option.initFrom(button);
  option.iconSize = button->iconSize();
  option.text = button->text();
  option.icon = button->icon();
  option.arrowType = button->arrowType();
  option.font = button->font();
  const bool down = button->isDown();
  const bool checked = button->isChecked();
  if (down) option.state |= QStyle::State_Sunken | QStyle::State_AutoRaise;
  if (checked) option.state |= QStyle::State_On | QStyle::State_Selected;
  if (button->autoRaise()) option.state |= QStyle::State_AutoRaise;
  if (!checked && !down) option.state |= QStyle::State_Raised;
  if (!down) option.state |= QStyle::State_Sunken;

  option.subControls = QStyle::SC_ToolButton;
  if (button->popupMode() == QToolButton::MenuButtonPopup) option.subControls |= QStyle::SC_ToolButtonMenu;
  option.activeSubControls = QStyle::SC_None;
  if (!down) option.activeSubControls |= QStyle::SC_ToolButton;

  option.features = QStyleOptionToolButton::None;
  if (button->popupMode() == QToolButton::MenuButtonPopup)
    option.features |= QStyleOptionToolButton::MenuButtonPopup;
  if (button->arrowType() != Qt::NoArrow) option.features |= QStyleOptionToolButton::Arrow;
  if (button->popupMode() == QToolButton::DelayedPopup) option.features |= QStyleOptionToolButton::PopupDelay;

  Qt::ToolButtonStyle style = button->toolButtonStyle();
  if (style == Qt::ToolButtonFollowStyle)
    style = Qt::ToolButtonStyle(button->style()->styleHint(QStyle::SH_ToolButtonStyle, nullptr, button));
  if (style == Qt::ToolButtonTextBesideIcon && button->defaultAction() &&
      button->defaultAction()->priority() < QAction::NormalPriority)
    style = Qt::ToolButtonIconOnly;
  if (option.icon.isNull() && option.arrowType == Qt::NoArrow) {
    if (!option.text.isEmpty())
      style = Qt::ToolButtonTextOnly;
    else if (style != Qt::ToolButtonTextOnly)
      style = Qt::ToolButtonIconOnly;
  }
  option.toolButtonStyle = style;
  option.rect = button->rect();
  return option;
}

bool CToolButtonPainter::eventFilter(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QToolButton*>(watched);
  if (!button || event->type() != QEvent::Paint) return QObject::eventFilter(watched, event);
  QStylePainter painter(button);
  painter.drawComplexControl(QStyle::CC_ToolButton, optionFor(button));
  return true;
}
