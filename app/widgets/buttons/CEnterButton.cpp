#include "widgets/buttons/CEnterButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

#include "widgets/buttons/EnterButtonLook.h"

namespace {
constexpr int kIconSide = 25;
constexpr int kIconTextGap = 20;
}  // namespace

CEnterButton::CEnterButton(QWidget* parent, int id, const QString& text, const QString& icon,
                           const QString& checkedIcon, bool hoverMode)
    : QWidget(parent), m_id(id), m_hoverMode(hoverMode), m_icon(icon), m_checkedIcon(checkedIcon) {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  m_frame = new QFrame(this);
  m_frame->setObjectName(QStringLiteral("EnterButton"));
  outer->addWidget(m_frame);

  auto* row = new QHBoxLayout(m_frame);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kIconTextGap);
  m_iconLabel = new QLabel(m_frame);
  m_iconLabel->setObjectName(QStringLiteral("BtnLabelIcon"));
  m_iconLabel->setFixedSize(kIconSide, kIconSide);
  m_iconLabel->setVisible(!icon.isEmpty());
  m_textLabel = new QLabel(text, m_frame);
  m_textLabel->setObjectName(QStringLiteral("BtnLabelText"));
  row->addStretch();
  row->addWidget(m_iconLabel);
  row->addWidget(m_textLabel);
  row->addStretch();
}

void CEnterButton::setChecked(bool checked) {
  m_checked = checked;
  EnterButtonLook::apply(m_frame, m_iconLabel, m_textLabel, m_hoverMode, checked, m_icon, m_checkedIcon);
}

void CEnterButton::setText(const QString& text) { m_textLabel->setText(text); }

QString CEnterButton::text() const { return m_textLabel->text(); }

void CEnterButton::mouseReleaseEvent(QMouseEvent*) { emit clicked(m_id); }

void CEnterButton::enterEvent(QEnterEvent*) {
  if (m_hoverMode) emit clicked(m_id);
}

void CEnterButton::leaveEvent(QEvent*) {}

void CEnterButton::paintEvent(QPaintEvent*) {}  // the frame and labels carry the look
