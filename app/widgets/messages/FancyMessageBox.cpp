#include "widgets/messages/FancyMessageBox.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPropertyAnimation>
#include <QThread>

#include "widgets/Skin.h"
#include "widgets/WidgetEnvironment.h"
#include "widgets/WidgetsLog.h"
#include "widgets/frames/ScreenPlacement.h"

namespace {
// The window-caption height the configured point size is scaled against;
// Linux has no such system metric, and 22 leaves the size as configured.
constexpr int kCaptionHeight = 22;
constexpr int kReferenceCaption = 22;

bool onGuiThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application && QThread::currentThread() == application->thread();
}
}  // namespace

std::atomic<FancyMessageBox*> FancyMessageBox::s_instance{nullptr};

FancyMessageBox::FancyMessageBox()
    : QLabel(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool) {
  setObjectName(QStringLiteral("FancyMessageBox"));
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);  // a notice never takes the keyboard from the user
  setFixedHeight(kHeight);

  m_effect = new QGraphicsOpacityEffect(this);
  setGraphicsEffect(m_effect);

  m_fade = new QPropertyAnimation(this, "opacity", this);
  m_fade->setDuration(kCycleMs);
  m_fade->setKeyValueAt(0.0, 0.0);
  m_fade->setKeyValueAt(0.4, 1.0);
  m_fade->setKeyValueAt(0.9, 1.0);
  m_fade->setKeyValueAt(1.0, 0.0);
  connect(m_fade, &QPropertyAnimation::finished, this, &QWidget::hide);

  connect(this, &FancyMessageBox::signal_message, this, &FancyMessageBox::slot_message);
}

FancyMessageBox* FancyMessageBox::Instance() {
  FancyMessageBox* existing = s_instance.load();
  if (existing || !onGuiThread()) return existing;
  existing = new FancyMessageBox;  // lives until UnInstance or process exit
  s_instance.store(existing);
  return existing;
}

void FancyMessageBox::UnInstance() { delete s_instance.exchange(nullptr); }

void FancyMessageBox::showMessage(const QString& text) {
  if (!onGuiThread()) {
    postMessage(text);
    return;
  }
  Instance()->showText(text, pointSize());
}

void FancyMessageBox::postMessage(const QString& text) {
  if (FancyMessageBox* box = s_instance.load()) {
    emit box->signal_message(text);
    return;
  }
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) {
    qCWarning(lcWidgets) << "FancyMessageBox::postMessage: no application for" << text;
    return;
  }
  QMetaObject::invokeMethod(
      application, [text] { Instance()->slot_message(text); }, Qt::QueuedConnection);
}

void FancyMessageBox::slot_message(QString text) {
  showText(text, pointSize() * kReferenceCaption / kCaptionHeight);
}

int FancyMessageBox::pointSize() { return WidgetEnvironment::current().fontPointSize(); }

void FancyMessageBox::showText(const QString& text, int points) {
  setText(text);
  QFont bold = QApplication::font();
  bold.setBold(true);
  bold.setPointSize(points);
  resize(QFontMetrics(bold).horizontalAdvance(text) + kWidthPadding, kHeight);

  if (m_fade->state() == QAbstractAnimation::Running) m_fade->stop();
  // Over the window the operator works in, not wherever a new window lands.
  move(centredOver(programWindow(this), size()));
  show();
  m_effect->setOpacity(0.0);
  m_fade->start();
}

double FancyMessageBox::opacity() const { return m_effect->opacity(); }

void FancyMessageBox::setOpacity(double opacity) { m_effect->setOpacity(opacity); }

void FancyMessageBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor textColour = skinColor(SkinColor::FancyMessageBoxTitleTextColor);
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, skinColor(SkinColor::FancyMessageBoxTitleBackBegin));
  gradient.setColorAt(1, skinColor(SkinColor::FancyMessageBoxTitleBackEnd));
  painter.setPen(textColour);
  painter.setBrush(gradient);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));

  QFont bold = painter.font();
  bold.setBold(true);
  bold.setPointSize(pointSize() * kReferenceCaption / kCaptionHeight);
  painter.setFont(bold);
  painter.drawText(rect(), Qt::AlignCenter, text());
}
