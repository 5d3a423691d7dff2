// The small modal box that counts down while the LAN search fills the search
// list: a text, the remaining seconds as "10(Seconds)" and a close button.
// When the count runs out the box hides itself (ending its modal run) and
// emits sig_timeout(); the close button stops the count and hides the box, so
// nothing follows. Escape only hides the box: the count goes on and still
// ends in sig_timeout().
//
// The one-second tick is injectable (setTickInterval) so tests step the count
// with tick() instead of waiting. GUI thread only.
#pragma once

#include <QDialog>

class QLabel;
class QToolButton;

class CWaitingWidget : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTickMs = 1000;

  CWaitingWidget(int seconds, const QString& text, QWidget* parent = nullptr);

  bool startCountDown();
  bool stopCountDown();
  int remaining() const { return m_remaining; }
  bool counting() const { return m_timerId != 0; }
  // The period of the count's timer (tests set a long one and call tick()).
  void setTickInterval(int ms) { m_tickMs = ms; }
  // One step of the count, as the timer makes it.
  void tick();

 signals:
  void sig_timeout();

 public slots:
  void on_btnClose_clicked();

 protected:
  void timerEvent(QTimerEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void showRemaining();

  int m_total;
  int m_remaining;
  int m_timerId = 0;
  int m_tickMs = kTickMs;
  QLabel* m_labelContent;
  QLabel* m_labelTimer;
  QToolButton* m_btnClose;
};
