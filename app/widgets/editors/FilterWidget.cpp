/*
 * Lays out a magnifier label and a line edit in one row and floats a clear button over the
 * trailing end of the edit. Typing reaches filterChanged through textEdited, while textChanged
 * drives checkButton, which shows or hides the button. The edit's text margin doubles as the store
 * of the button's width: the constructor sets it and resizeEvent reads it back. setText raises
 * only textChanged, so text set from code is not reported until the next show or edit.
 */
#include "widgets/editors/FilterWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <algorithm>

#include "widgets/Skin.h"
#include "widgets/buttons/IconButton.h"
#include "widgets/editors/HintLineEdit.h"

namespace {
constexpr QSize kClearButtonSize{22, 18};
constexpr int kOxygenButtonWidth = 24;  // that style draws wider frames
constexpr int kIconLabelSide = 24;
constexpr int kButtonExtra = 4;  // the button reaches this far into the text margin's neighbour

// A left-to-right layout asks for the theme name ending in rtl, the other layout for ltr. A theme
// may lack these names, so the plain clear icon is tried next and cleartext.png last.
QIcon clearIcon(Qt::LayoutDirection direction) {
  QIcon icon = QIcon::fromTheme(direction == Qt::LeftToRight ? QStringLiteral("edit-clear-locationbar-rtl")
                                                             : QStringLiteral("edit-clear-locationbar-ltr"));
  if (icon.isNull()) icon = QIcon::fromTheme(QStringLiteral("edit-clear"));
  if (icon.isNull()) icon = resourceIcon(QStringLiteral("cleartext.png"));
  return icon;
}
}  // namespace

FilterWidget::FilterWidget(QWidget* parent, int noSpacer) : QWidget(parent) {
  setObjectName(QStringLiteral("FileterWidget"));
  m_lineEdit = new HintLineEdit(this);
  m_lineEdit->setPlaceholderText(tr("Input DeviceName"));
  m_lineEdit->setObjectName(QStringLiteral("FilterLineEdit"));

  // As a child of the edit, the button is placed in the edit's coordinates and drawn on top of it.
  m_clearButton = new IconButton(m_lineEdit);
  m_clearButton->setObjectName(QStringLiteral("FilterClearButton"));
  QSize buttonSize = kClearButtonSize;
  if (style()->inherits("OxygenStyle")) buttonSize.setWidth(std::max(buttonSize.width(), kOxygenButtonWidth));
  m_clearButton->resize(buttonSize);
  // Reserves the button's width where text would otherwise run under it: 22 pixels, or 24 under
  // Oxygen.
  QMargins margins = m_lineEdit->textMargins();
  if (layoutDirection() == Qt::LeftToRight)
    margins.setRight(buttonSize.width());
  else
    margins.setLeft(buttonSize.width());
  m_lineEdit->setTextMargins(margins);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  if (noSpacer == 0) row->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
  auto* magnifier = new QLabel(this);
  magnifier->setObjectName(QStringLiteral("BtnLabelIcon"));
  magnifier->setFixedSize(kIconLabelSide, kIconLabelSide);
  magnifier->setStyleSheet(QStringLiteral("#BtnLabelIcon{border:0px;border-image:url(%1);}")
                               .arg(skinPath() + QStringLiteral("/icons/filterSearch.png")));
  row->addWidget(magnifier);
  row->addWidget(m_lineEdit);

  m_clearButton->setIcon(clearIcon(layoutDirection()));
  m_clearButton->setToolTip(tr("Clear text"));

  connect(m_clearButton, &IconButton::clicked, this, &FilterWidget::reset);
  connect(m_lineEdit, &QLineEdit::textChanged, this, &FilterWidget::checkButton);
  connect(m_lineEdit, &QLineEdit::textEdited, this, &FilterWidget::filterChanged);
}

void FilterWidget::setFilterHeight(int height) {
  setFixedHeight(height);
  m_lineEdit->setFixedHeight(height);
}

QString FilterWidget::text() const { return m_lineEdit->text(); }

void FilterWidget::setText(const QString& text) { m_lineEdit->setText(text); }

void FilterWidget::reset() {
  // An empty field emits nothing. Otherwise clear() raises textChanged but not textEdited, so
  // filterChanged has to be emitted by hand.
  if (m_lineEdit->text().isEmpty()) return;
  m_lineEdit->clear();
  emit filterChanged(QString());
}

void FilterWidget::checkButton(const QString& text) {
  // Fade only when the field turns empty or non-empty.
  if (m_lastText.isEmpty() || text.isEmpty()) m_clearButton->animateShow(!m_lineEdit->text().isEmpty());
  // Stored after the test, which needs the previous text: "" to "a" fades in, "a" to "ab" does
  // nothing, "ab" to "" fades out.
  m_lastText = text;
}

void FilterWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QMargins margins = m_lineEdit->textMargins();
  const bool leftToRight = layoutDirection() == Qt::LeftToRight;
  // With a right margin of 22 and an edit 200 wide, the button is 26 wide and starts at x 174.
  const int width = (leftToRight ? margins.right() : margins.left()) + kButtonExtra;
  const int x = leftToRight ? m_lineEdit->width() - width : 0;
  m_clearButton->setGeometry(x, 0, width, m_lineEdit->height());
}

void FilterWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  emit filterChanged(m_lineEdit->text());
}
