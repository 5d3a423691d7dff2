// The program's one short-notice window (the toast): a small borderless label,
// 50 pixels high and as wide as its bold text plus 20, that fades in over
// 1.2 s, stays until 2.7 s and has faded out and hidden itself at 3 s. A new
// notice during a running one replaces the text at once and restarts the cycle.
// It implements the application core's notice interface.
//
// Threads: the window, its animation and its effect belong to the GUI thread,
// which must create the singleton (Instance()) before any other thread asks
// for a notice (start-up does). showMessage and showNotice may be called from
// any thread: off the GUI thread they only emit signal_message with the text
// by value, which reaches slot_message queued on the GUI thread; a worker
// thread never touches the window, and never creates it (a notice asked for
// before the window exists is handed to the GUI thread, which creates it).
#pragma once

#include <QLabel>
#include <atomic>

#include "core/INotice.h"

class QGraphicsOpacityEffect;
class QPropertyAnimation;

class FancyMessageBox : public QLabel, public INotice {
  Q_OBJECT
  Q_PROPERTY(double opacity READ opacity WRITE setOpacity)

 public:
  static constexpr int kHeight = 50;
  static constexpr int kWidthPadding = 20;
  static constexpr int kCycleMs = 3000;

  // The singleton; created on the first call from the GUI thread. From any
  // other thread: the existing window or nullptr.
  static FancyMessageBox* Instance();
  static void UnInstance();
  // Shows a notice; any thread.
  static void showMessage(const QString& text);
  // Hands a notice to the GUI thread; any thread.
  static void postMessage(const QString& text);

  void showNotice(const QString& text) override { showMessage(text); }

  double opacity() const;
  void setOpacity(double opacity);
  // The fade of the current cycle (tests step through it).
  QPropertyAnimation* fadeAnimation() const { return m_fade; }

 signals:
  void signal_message(QString text);

 public slots:
  void slot_message(QString text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  FancyMessageBox();
  void showText(const QString& text, int pointSize);
  static int pointSize();

  QGraphicsOpacityEffect* m_effect;
  QPropertyAnimation* m_fade;
  static std::atomic<FancyMessageBox*> s_instance;
};
