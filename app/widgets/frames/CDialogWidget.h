// The frameless dialog base of the program's dialogs: a 35-pixel title strip
// ("TitleFrame") with the centred title, a close button ("SysClose") floating
// over the strip's right end, and a content frame ("CDialogMainFrame") whose
// vertical layout takes the subclass's form. Dragging in the title strip moves
// the dialog; every show centres it on its screen. The close button, like
// Escape, rejects. Embedded in a page as a child (Qt::Widget) it neither
// centres nor moves: its parent's layout places it.
// Subclasses conventionally add a QFrame named "BoxDialog" to contentLayout()
// and name themselves "BoxDialog_" plus their class name. A subclass that
// overrides showEvent calls CDialogWidget::showEvent at the end of its own.
// GUI thread only; the dialog owns every child it builds.
#pragma once

#include <QDialog>
#include <QPoint>

class QFrame;
class QLabel;
class QLayout;
class QToolButton;
class QVBoxLayout;

class CDialogWidget : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTitleHeight = 35;

  explicit CDialogWidget(QWidget* parent = nullptr, const QString& title = QString());

  void setTitle(const QString& title);
  QString title() const;
  void addContentWidget(QWidget* widget);
  void addContentLayout(QLayout* layout);

 public slots:
  void on_closed_slots();

 protected:
  // The layout of the content frame (margins 1, spacing 0).
  QVBoxLayout* contentLayout() const { return m_contentLayout; }

  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QFrame* m_titleFrame;
  QLabel* m_titleLabel;
  QToolButton* m_closeButton;
  QVBoxLayout* m_contentLayout;
  QPoint m_dragOffset;  // global cursor position minus dialog position at the last press
};
