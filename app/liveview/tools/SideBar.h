// A vertical bar of checkable entries (60 pixels each) at the right edge of
// a host: "PTZ" and "VideoColor" show a PTZ panel and a colour panel beside
// it. It collapses like CFancyTabBar when the pointer leaves and hides its
// content when the pointer leaves across its right edge. The two panels are
// shared by every side bar, made by the first in its parent. No page
// creates it. GUI thread only.
#pragma once

#include <QFrame>
#include <QIcon>
#include <QList>
#include <QPointer>

class CColorControlWidget;
class CPtzCtrlPanel;
class QAction;
class QPropertyAnimation;

class SideBar : public QFrame {
  Q_OBJECT
  Q_PROPERTY(float fader READ fader WRITE setFader)

 public:
  static constexpr int kEntryHeight = 60;

  explicit SideBar(QWidget* parent);

  float fader() const { return m_fader; }
  void setFader(float value);
  void addBarAction(QAction* action);
  QAction* addBarAction(const QString& text, const QIcon& icon);
  QList<QAction*> barActions() const { return m_actions; }
  void setHostWidget(QWidget* host);
  void setCollapsed(bool collapse, bool animated);
  bool isCollapsed() const { return !m_floating && m_collapsed; }
  void setFloating(bool floating);
  void setContentVisible(bool visible);
  bool contentVisible() const { return m_contentVisible; }
  // The entry rectangle of index i in the bar's current height.
  QRect entryRect(int i) const;
  QPropertyAnimation* fadeAnimation() const { return m_animation; }

  static CPtzCtrlPanel* ptzPanel();
  static CColorControlWidget* colorPanel();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void itemPressed(QAction* action);
  void itemClicked(QAction* action);

 public slots:
  void onAnimationFinished(bool bAuto);
  void onAnimationFinished() { onAnimationFinished(true); }
  void onPTZContral(bool bShow);
  void onColorContral(bool bShow);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QAction* entryAt(QPoint point) const;
  void placePanel(QWidget* panel, int below, bool show);

  float m_fader = 1.0f;
  QList<QAction*> m_actions;
  QAction* m_pressed = nullptr;
  QPointer<QWidget> m_host;
  bool m_floating = false;
  bool m_collapsed = true;
  bool m_contentVisible = true;
  QPropertyAnimation* m_animation;
};
