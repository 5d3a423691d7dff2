#include "widgets/buttons/CVCenterButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "widgets/buttons/EnterButtonLook.h"

CVCenterButton::CVCenterButton(QWidget* parent, int id, const QString& text, QSize iconSize,
                               const QString& icon, const QString& checkedIcon, bool hoverMode)
    : QWidget(parent), m_id(id), m_hoverMode(hoverMode), m_icon(icon), m_checkedIcon(checkedIcon) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  m_frame = new QFrame(this);
  m_frame->setObjectName(QStringLiteral("EnterButton"));
  outer->addWidget(m_frame);

  auto* column = new QVBoxLayout(m_frame);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->setAlignment(Qt::AlignHCenter);
  auto* iconRow = new QHBoxLayout;
  m_iconLabel = new QLabel(m_frame);
  m_iconLabel->setObjectName(QStringLiteral("BtnLabelIcon"));
  m_iconLabel->setFixedSize(iconSize);
  iconRow->addStretch();
  iconRow->addWidget(m_iconLabel);
  iconRow->addStretch();
  column->addLayout(iconRow);
  m_textLabel = new QLabel(text, m_frame);
  m_textLabel->setObjectName(QStringLiteral("BtnLabelText"));
  m_textLabel->setAlignment(Qt::AlignCenter);
  column->addWidget(m_textLabel);

  m_iconLabel->setStyleSheet(EnterButtonLook::iconRule(icon));
  m_textLabel->setStyleSheet(EnterButtonLook::blackTextRule());
}

void CVCenterButton::setChecked(bool checked) {
  m_checked = checked;
  EnterButtonLook::apply(m_frame, m_iconLabel, m_textLabel, m_hoverMode, checked, m_icon, m_checkedIcon);
}

void CVCenterButton::setText(const QString& text) { m_textLabel->setText(text); }

QString CVCenterButton::text() const { return m_textLabel->text(); }

void CVCenterButton::mouseReleaseEvent(QMouseEvent*) { emit clicked(m_id); }

void CVCenterButton::enterEvent(QEnterEvent*) {
  if (m_hoverMode) {
    emit clicked(m_id);
    return;
  }
  if (!m_checked) EnterButtonLook::applyHover(m_frame, m_iconLabel, m_textLabel, m_checkedIcon);
}

void CVCenterButton::leaveEvent(QEvent*) {
  if (!m_hoverMode && !m_checked) EnterButtonLook::applyRest(m_frame, m_iconLabel, m_textLabel, m_icon);
}

void CVCenterButton::paintEvent(QPaintEvent*) {}  // the frame and labels carry the look
