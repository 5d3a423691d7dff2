// A narrow bar at the right edge of a host, centred vertically: 80 pixels
// wide while the pointer is over it; when the pointer leaves, it fades out
// over a second and collapses to a 12-pixel strip with an arrow. A floating
// bar never collapses. No page creates it. GUI thread only.
#pragma once

#include <QFrame>
#include <QPointer>

class QPropertyAnimation;

class CFancyTabBar : public QFrame {
  Q_OBJECT
  Q_PROPERTY(float fader READ fader WRITE setFader)

 public:
  explicit CFancyTabBar(QWidget* parent);

  float fader() const { return m_fader; }
  void setFader(float value);
  void setHostWidget(QWidget* host);
  void setCollapsed(bool collapse, bool animated);
  void setFloating(bool floating) { m_floating = floating; }
  bool isCollapsed() const { return !m_floating && m_collapsed; }
  QPropertyAnimation* fadeAnimation() const { return m_animation; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void mouseEnter();

 public slots:
  void onAnimationFinished(bool bAuto);
  void onAnimationFinished() { onAnimationFinished(true); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  float m_fader = 1.0f;
  QPointer<QWidget> m_host;
  bool m_floating = false;
  bool m_collapsed = true;
  QPropertyAnimation* m_animation;
};
