// An abstract title bar for a frameless window: minimise ("SysMin"), maximise
// ("SysMax") and close ("SysClose") buttons at its right end, the title text
// painted across it, dragging the window by the bar and maximising it by a
// double click. The window it controls is the parent given to the constructor;
// subclasses decide what minimise, maximise and close do. With GUI/hasframe set
// (the system draws the frame) the three buttons are hidden.
// GUI thread only; the bar owns its buttons, never the window.
#pragma once

#include <QColor>
#include <QFrame>
#include <QPoint>
#include <QRect>

class QToolButton;

class CTitleBar : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kButtonSide = 20;

  explicit CTitleBar(QWidget* parent);

  void setTitleAlignment(Qt::Alignment alignment);
  // The colour of the title text.
  void setBackgroundColor(const QColor& colour);
  void setTextColor(const QColor& colour) { setBackgroundColor(colour); }
  // The dialog look: object name "DlgTitleBar", 20 x 20 buttons, a checkable maximise button.
  void initDialogTitle(const QString& skinFolder);

  QString title() const { return m_title; }
  bool isMaximised() const { return m_maximised; }

 public slots:
  void setTitle(const QString& title);
  virtual void onMinimal() = 0;
  virtual void onMaxNormal(bool maximise) = 0;
  void onMaxNormal();
  virtual void onClose() = 0;

 protected:
  QWidget* attachedWindow() const { return m_window; }
  QToolButton* minimiseButton() const { return m_minButton; }
  QToolButton* maximiseButton() const { return m_maxButton; }
  QToolButton* closeButton() const { return m_closeButton; }
  void setMaximisedFlag(bool maximised) { m_maximised = maximised; }
  QRect normalGeometry() const { return m_normalGeometry; }
  void setNormalGeometry(const QRect& geometry) { m_normalGeometry = geometry; }

  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QToolButton* makeButton(const char* objectName, const QString& toolTip);

  QWidget* m_window;
  QToolButton* m_minButton;
  QToolButton* m_maxButton;
  QToolButton* m_closeButton;
  bool m_maximised = false;
  QRect m_normalGeometry;
  QString m_title = QStringLiteral("test title");
  Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
  QColor m_titleColour = Qt::black;
  bool m_dragging = false;
  QPoint m_pressWindowPos;
  QPoint m_pressGlobalPos;
};
