// One function tab of the main tab bar: a large checkable picture button
// ("MainTapButton") showing the page's name under its picture, and a small
// close button ("TabCloseButton") shown while the pointer is over a closable
// tab. GUI thread only.
#pragma once

#include <QIcon>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

class QToolButton;

// One function tab, kept by the main window and the tab bar.
struct sTabInfo {
  int id = 0;
  QString name;
  QString iconName;
  QIcon icon;
  bool closable = false;
  QPointer<QWidget> widget;
};
Q_DECLARE_METATYPE(sTabInfo)

class CMainTab : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCloseButtonSide = 20;

  explicit CMainTab(QWidget* parent);

  void setTabInfo(const sTabInfo& info);
  sTabInfo tabInfo() const { return m_info; }
  QToolButton* button() const { return m_button; }
  QToolButton* closeButton() const { return m_close; }
  void setChecked(bool checked);

 signals:
  void clicked(bool checked);
  void closed(QToolButton* button);
  void dropWidget(sTabInfo info, int type);

 public slots:
  void onClosed();
  void onToggled(bool checked);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QToolButton* m_button;
  QToolButton* m_close;
  QPoint m_pressPosition;
  sTabInfo m_info;
};
