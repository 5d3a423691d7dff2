// The desktop alarm tip (page id 47): a small frameless, always-on-top tool
// window with an alarm animation and the count of unprocessed alarms. It can
// be dragged, hidden from its own context menu ("Hide") or from the tray, and
// asks for the alarm information page (13) on a double click.
// The tray's alarm-tip action names the next toggle: the shell connects the
// page manager's setAlarmTipWidget() to onSetAlarmTipWidget() and
// setActionText(QString) to the manager's onSetActionText; showFunction(int)
// to the page opening. The count comes from onUpdateUnprocessedInfoNum.
// GUI thread only.
#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;
class QMenu;
class QMovie;

class CDesktopInfoTipWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kFormWidth = 141;
  static constexpr int kFormHeight = 45;
  static constexpr int kCornerRadius = 27;
  static constexpr int kAlarmInfoPage = 13;
  static constexpr int kCountPointSize = 28;

  explicit CDesktopInfoTipWidget(QWidget* parent = nullptr);

  bool isTipShown() const { return m_shown; }
  QMovie* movie() const { return m_movie; }

 signals:
  void showFunction(int id);
  void setActionText(const QString& text);

 public slots:
  void onSetAlarmTipWidget();
  // Shows the count given second (the first is not used).
  void onUpdateUnprocessedInfoNum(int unused, int count);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QLabel* m_movieLabel;
  QLabel* m_info;
  QMovie* m_movie;
  QMenu* m_menu = nullptr;  // built on the first right click
  QPoint m_dragOffset;
  bool m_shown = true;
};
