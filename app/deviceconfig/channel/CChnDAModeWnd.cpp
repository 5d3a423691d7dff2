/*
 * Shows one channel as a bordered box with a label and a bar that holds an analog/digital button.
 * A click flips the shown state and emits updateChannelMode with the channel's index, leaving the
 * stored type to whoever listens. The button's icon follows that state at the next paint, so
 * setDAStatus needs no icon work of its own.
 */
#include "channel/CChnDAModeWnd.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "widgets/Skin.h"

CChnDAModeWnd::CChnDAModeWnd(QWidget* parent, int channelIndex)
    : QWidget(parent), m_channelIndex(channelIndex) {
  setObjectName(QStringLiteral("CChnDAModeWnd"));
  setWindowTitle(QStringLiteral("CChnDAModeWnd"));
  setStyleSheet(
      QStringLiteral("#CChnDAModeWnd,#backFrame{border:2px solid rgb(120,120,120);border-radius:0px;}"));
  resize(141, 135);
  auto* outer = new QVBoxLayout(this);
  outer->setSpacing(0);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* back = new QFrame(this);
  back->setObjectName(QStringLiteral("backFrame"));
  outer->addWidget(back);
  auto* inner = new QVBoxLayout(back);
  inner->setSpacing(0);
  inner->setContentsMargins(2, 2, 2, 2);
  m_label = new QLabel(back);
  m_label->setObjectName(QStringLiteral("label"));
  m_label->setAlignment(Qt::AlignCenter);
  m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  inner->addWidget(m_label);
  m_frame = new QFrame(back);
  m_frame->setMinimumHeight(16);
  m_frame->setMaximumHeight(20);
  auto* bar = new QHBoxLayout(m_frame);
  bar->setSpacing(0);
  bar->setContentsMargins(0, 0, 5, 0);
  bar->addStretch();
  m_button = new QToolButton(m_frame);
  m_button->setObjectName(QStringLiteral("btnDAChange"));
  m_button->setMinimumSize(40, 16);
  m_button->setIconSize(QSize(40, 16));
  m_button->setStyleSheet(QStringLiteral("QToolButton{background:rgba(0,0,0,0);}"));
  bar->addWidget(m_button);
  inner->addWidget(m_frame);
  m_frame->setObjectName(QStringLiteral("NormalFrame"));
  // The bar starts hidden, so a channel shows no switch until setSwitchVisible(true) is called.
  m_frame->hide();
  connect(m_button, &QToolButton::clicked, this, &CChnDAModeWnd::on_btnDAChange_clicked);
}

void CChnDAModeWnd::on_btnDAChange_clicked() {
  // Flipped before the signal, so a receiver that reads daStatus() already gets the new state;
  // m_daType is not touched here.
  m_daStatus = !m_daStatus;
  emit updateChannelMode(m_channelIndex);
}

void CChnDAModeWnd::setSwitchVisible(bool visible) { m_frame->setVisible(visible); }
// isHidden() tells whether the bar itself was hidden, so the answer is right even while the parent
// window is not on screen.
bool CChnDAModeWnd::switchVisible() const { return !m_frame->isHidden(); }
void CChnDAModeWnd::setChannelText(const QString& text) { m_label->setText(text); }
QString CChnDAModeWnd::channelText() const { return m_label->text(); }

void CChnDAModeWnd::paintEvent(QPaintEvent* event) {
  const int wanted = m_daStatus ? 1 : 0;
  // Set only when it changes: setting an icon asks for another paint.
  if (!m_frame->isHidden() && wanted != m_shownIcon) {
    // m_shownIcon starts at -1, which matches neither state, so the first paint with a visible bar
    // sets an icon.
    m_shownIcon = wanted;
    const QString file = QStringLiteral("%1/icons/%2.png")
                             .arg(skinPath(), wanted ? QStringLiteral("toD") : QStringLiteral("toA"));
    // A QIcon made from a missing file would draw nothing, so a skin without the picture gets the
    // style's arrow.
    m_button->setIcon(QFile::exists(file)
                          ? QIcon(file)
                          : style()->standardIcon(wanted ? QStyle::SP_ArrowRight : QStyle::SP_ArrowLeft));
  }
  QWidget::paintEvent(event);
}
