#include "widgets/messages/CMessageBox.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "widgets/Skin.h"
#include "widgets/frames/ScreenPlacement.h"
#include "widgets/messages/MessageBoxFrame.h"

namespace {
constexpr double kShadeOpacity = 0.5;
constexpr int kFrameMinimumWidth = 250;
// A text wider than this (or than half the screen) wraps at this width.
constexpr int kWrapWidth = 500;
constexpr int kTextIndent = 9;
constexpr int kStretchRow = 100;

QStyle::StandardPixmap standardPixmapOf(int icon) {
  switch (icon) {
    case CMessageBox::Information: return QStyle::SP_MessageBoxInformation;
    case CMessageBox::Warning: return QStyle::SP_MessageBoxWarning;
    case CMessageBox::Critical: return QStyle::SP_MessageBoxCritical;
    case CMessageBox::Question: return QStyle::SP_MessageBoxQuestion;
    default: return QStyle::SP_CustomBase;
  }
}
}  // namespace

CMessageBox::CMessageBox(int icon, const QString& title, const QString& text,
                         QDialogButtonBox::StandardButtons buttons, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  m_frame = new MessageBoxFrame(this);
  m_frame->setObjectName(QStringLiteral("CMessageBox"));
  m_frame->setMinimumWidth(kFrameMinimumWidth);
  m_frame->installEventFilter(this);

  m_iconLabel = new QLabel(m_frame);
  m_iconLabel->setObjectName(QStringLiteral("msgboxex_icon_label"));
  m_iconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

  m_textLabel = new QLabel(m_frame);
  m_textLabel->setObjectName(QStringLiteral("qt_msgbox_label"));
  m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_textLabel->setOpenExternalLinks(true);
  m_textLabel->setContentsMargins(2, 0, 30, 0);
  m_textLabel->setIndent(kTextIndent);

  auto* line = new QFrame(m_frame);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);

  m_buttonBox = new QDialogButtonBox(m_frame);
  m_buttonBox->setObjectName(QStringLiteral("msgbox_buttonbox"));
  m_buttonBox->setCenterButtons(true);
  connect(m_buttonBox, &QDialogButtonBox::clicked, this, &CMessageBox::_q_buttonClicked);

  auto* grid = new QGridLayout(m_frame);
  grid->addWidget(m_iconLabel, 0, 0, Qt::AlignTop);
  grid->addWidget(m_textLabel, 0, 1);
  grid->setRowStretch(1, kStretchRow);
  grid->addWidget(line, 2, 0, 1, 2);
  grid->addWidget(m_buttonBox, 3, 0, 1, 2);
  grid->setSizeConstraint(QLayout::SetNoConstraint);

  if (!title.isEmpty() || !text.isEmpty()) {
    setWindowTitle(title);  // drawn nowhere
    setText(text);
  }
  setModal(true);
  setWindowOpacity(kShadeOpacity);
  setIcon(icon);

  if (parent) {
    setGeometry(QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size()));
  } else {
    fitFrame();
    resize(m_frame->size());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize desktop = screen ? screen->virtualSize() : size();
    move((desktop.width() - width()) / 2, (desktop.height() - height()) / 2);
  }
  m_buttonBox->setStandardButtons(buttons);
}

void CMessageBox::setText(const QString& text) {
  m_textLabel->setText(text);
  if (!m_frame->isVisible()) return;  // fitted when shown
  fitFrame();
  centreFrame();
}

QString CMessageBox::text() const { return m_textLabel->text(); }

void CMessageBox::setIcon(int icon) {
  const QStyle::StandardPixmap kind = standardPixmapOf(icon);
  if (kind == QStyle::SP_CustomBase) {
    setIconPixmap(QPixmap());
    return;
  }
  const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, m_frame);
  setIconPixmap(style()->standardIcon(kind, nullptr, m_frame).pixmap(side, side));
}

void CMessageBox::setIconPixmap(const QPixmap& pixmap) {
  m_iconLabel->setPixmap(pixmap);
  m_iconLabel->setVisible(!pixmap.isNull());
}

void CMessageBox::addButton(QAbstractButton* button, QDialogButtonBox::ButtonRole role) {
  if (!button) return;
  removeButton(button);
  m_buttonBox->addButton(button, role);
  m_customButtons.append(button);
}

QPushButton* CMessageBox::addButton(const QString& text, QDialogButtonBox::ButtonRole role) {
  auto* button = new QPushButton(text);
  button->setObjectName(QStringLiteral("PushButtonMessage"));
  addButton(button, role);
  return button;
}

void CMessageBox::removeButton(QAbstractButton* button) {
  m_customButtons.removeAll(button);
  if (m_clickedButton == button) m_clickedButton = nullptr;
  m_buttonBox->removeButton(button);
}

void CMessageBox::setDefaultButton(int index) {
  if (index < 0 || index >= m_customButtons.size()) return;
  if (auto* push = qobject_cast<QPushButton*>(m_customButtons[index])) {
    push->setDefault(true);
    push->setFocus();
  }
}

QFrame* CMessageBox::messageFrame() const { return m_frame; }

int CMessageBox::information(QWidget* parent, const QString& title, const QString& text,
                             const QString& button0, const QString& button1, const QString& button2,
                             int defaultButton, int escapeButton) {
  return showMessageBox(Information, parent, title, text, button0, button1, button2, defaultButton,
                        escapeButton);
}

int CMessageBox::question(QWidget* parent, const QString& title, const QString& text, const QString& button0,
                          const QString& button1, const QString& button2, int defaultButton,
                          int escapeButton) {
  return showMessageBox(Question, parent, title, text, button0, button1, button2, defaultButton,
                        escapeButton);
}

int CMessageBox::warning(QWidget* parent, const QString& title, const QString& text, const QString& button0,
                         const QString& button1, const QString& button2, int defaultButton,
                         int escapeButton) {
  return showMessageBox(Warning, parent, title, text, button0, button1, button2, defaultButton, escapeButton);
}

int CMessageBox::showMessageBox(int icon, QWidget* parent, const QString& title, const QString& text,
                                const QString& button0, const QString& button1, const QString& button2,
                                int defaultButton, int escapeButton) {
  CMessageBox box(icon, title, text, QDialogButtonBox::NoButton, parent);
  box.addButton(button0.isEmpty() ? QDialogButtonBox::tr("OK") : button0, QDialogButtonBox::ActionRole);
  for (const QString& more : {button1, button2})
    if (!more.isEmpty()) box.addButton(more, QDialogButtonBox::ActionRole);
  box.setDefaultButton(defaultButton);
  box.setEscapeButton(escapeButton);
  return box.exec();
}

QAbstractButton* CMessageBox::escapeButton() const {
  if (m_escapeIndex >= 0 && m_escapeIndex < m_customButtons.size()) return m_customButtons[m_escapeIndex];
  if (!m_customButtons.isEmpty()) return m_customButtons.last();
  const QList<QAbstractButton*> standard = m_buttonBox->buttons();
  for (QDialogButtonBox::ButtonRole role : {QDialogButtonBox::RejectRole, QDialogButtonBox::NoRole})
    for (QAbstractButton* button : standard)
      if (m_buttonBox->buttonRole(button) == role) return button;
  return standard.size() == 1 ? standard.first() : nullptr;
}

int CMessageBox::answerFor(QAbstractButton* button) const {
  const QDialogButtonBox::StandardButton standard = m_buttonBox->standardButton(button);
  return standard != QDialogButtonBox::NoButton ? int(standard) : m_customButtons.indexOf(button);
}

void CMessageBox::reject() {
  // Escape and closing answer the escape button, never the first one.
  QAbstractButton* button = escapeButton();
  m_clickedButton = button;
  m_frame->hide();
  done(button ? answerFor(button) : QDialog::Rejected);
}

void CMessageBox::_q_buttonClicked(QAbstractButton* button) {
  m_frame->hide();
  m_clickedButton = button;
  done(answerFor(button));
}

void CMessageBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), skinColor(SkinColor::MessageBoxBack));
}

void CMessageBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_frame->show();
  // The buttons and the icon are known now, and the skin's style is applied.
  fitFrame();
  centreFrame();
}

void CMessageBox::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  centreFrame();
}

void CMessageBox::hideEvent(QHideEvent* event) {
  m_frame->hide();
  QDialog::hideEvent(event);
}

bool CMessageBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_frame) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      reject();
      return true;
    }
    if (event->type() == QEvent::Close && isVisible()) {
      reject();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void CMessageBox::fitFrame() {
  // The frame's layout never sizes the frame itself: a size left to the
  // window system cut long texts off at the right. A text that fits on one
  // line keeps it; a longer one wraps and the frame grows in height.
  m_frame->ensurePolished();
  QLayout* layout = m_frame->layout();
  const QScreen* screen = screenOf(*this);
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 2 * kWrapWidth, kWrapWidth);
  m_textLabel->setWordWrap(false);
  layout->invalidate();
  int width = layout->totalSizeHint().width();
  const int wrapWidth = qMax(kFrameMinimumWidth, qMin(kWrapWidth, area.width() / 2));
  if (width > wrapWidth) {
    m_textLabel->setWordWrap(true);
    layout->invalidate();
    // The longest word decides when it is wider than the wrap width.
    width = qMax(wrapWidth, layout->totalMinimumSize().width());
  }
  width = qBound(kFrameMinimumWidth, width, qMax(kFrameMinimumWidth, area.width()));
  const int height = qMax(layout->totalMinimumSize().height(), layout->hasHeightForWidth()
                                                                   ? layout->totalHeightForWidth(width)
                                                                   : layout->totalSizeHint().height());
  m_frame->resize(width, height);
}

void CMessageBox::centreFrame() {
  // On the screen that holds the shade, not on the parent.
  const QScreen* screen = screenOf(*this);
  if (!screen) return;
  const QRect area = screen->geometry();
  m_frame->move(area.x() + (area.width() - m_frame->width()) / 2,
                area.y() + (area.height() - m_frame->height()) / 2);
}
