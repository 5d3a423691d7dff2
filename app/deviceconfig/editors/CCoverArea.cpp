/*
 * Adds a painted frame and a caption label to CFramelessWidget, which also handles both events:
 * before the local code on a resize, after it on a paint.
 */
#include "editors/CCoverArea.h"

#include <QLabel>
#include <QPainter>

namespace {
constexpr int kCaptionInset = 2;
const QColor kFrame(0, 240, 0);
}  // namespace

CCoverArea::CCoverArea(const QRect& limit, QWidget* parent, const QString& text)
    : CFramelessWidget(limit, parent, false) {
  setObjectName(QStringLiteral("CCoverArea"));
  setAttribute(Qt::WA_TranslucentBackground);
  m_caption = new QLabel(text, this);
  m_caption->setStyleSheet(QStringLiteral("QLabel{background:transparent;}"));
  m_caption->move(kCaptionInset, kCaptionInset);
}

QString CCoverArea::caption() const { return m_caption->text(); }

void CCoverArea::resizeEvent(QResizeEvent* event) {
  CFramelessWidget::resizeEvent(event);
  m_caption->move(kCaptionInset, kCaptionInset);
}

void CCoverArea::paintEvent(QPaintEvent* event) {
  {
    // The inner scope ends this painter before the base class paints, since a widget can have only
    // one active painter at a time.
    QPainter painter(this);
    painter.setPen(kFrame);
    // A box 100 pixels wide has its last column at x = 99; a line at x = 100 would fall outside
    // it.
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    painter.drawLine(right, 0, right, bottom);
    painter.drawLine(0, bottom, right, bottom);
  }
  CFramelessWidget::paintEvent(event);
}
