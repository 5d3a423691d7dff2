#include "shell/QPngLineEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>

#include "widgets/Skin.h"

namespace {
// The layout's margins inside the line edit, and the text's on the sides
// without a button.
constexpr int kInset = 1;
}  // namespace

QPngLineEdit::QPngLineEdit(QLineEdit* lineEdit, const QString& iconName, bool rightButton,
                           const QString& rightIconName)
    : QToolButton(lineEdit) {
  setObjectName(QStringLiteral("QPngLineEdit"));
  setFixedSize(kButtonSide, kButtonSide);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setStyleSheet(QStringLiteral("QPngLineEdit{border-image: url(%1/icons/%2);}").arg(skinPath(), iconName));

  // Right to left: the first widget added sits at the right edge, this
  // button at the left.
  auto* row = new QHBoxLayout(lineEdit);
  row->setDirection(QBoxLayout::RightToLeft);
  row->setContentsMargins(kInset, kInset, kInset, kInset);
  row->setSpacing(0);
  int rightMargin = kInset;
  if (rightButton) {
    m_rightButton = new QToolButton(lineEdit);
    m_rightButton->setObjectName(QStringLiteral("PasswordToolButton"));
    m_rightButton->setFixedSize(kButtonSide, kButtonSide);
    m_rightButton->setCheckable(true);
    m_rightButton->setChecked(false);
    m_rightButton->setFocusPolicy(Qt::NoFocus);
    m_rightButton->setCursor(Qt::PointingHandCursor);
    m_rightButton->setStyleSheet(
        QStringLiteral("QToolButton{border-image: url(%1/icons/%2_unselect.png);}"
                       "QToolButton:checked{border-image: url(%1/icons/%2_select.png);}")
            .arg(skinPath(), rightIconName));
    connect(m_rightButton, &QToolButton::clicked, this, &QPngLineEdit::clickedRightBtn);
    row->addWidget(m_rightButton);
    // The text never runs under the right-hand button.
    rightMargin = kButtonSide;
  }
  row->addStretch();
  row->addWidget(this);
  lineEdit->setTextMargins(kButtonSide, kInset, rightMargin, kInset);
  // The field holds its buttons whole, whatever height its font gives it.
  lineEdit->setMinimumHeight(kButtonSide + 2 * kInset);
}
