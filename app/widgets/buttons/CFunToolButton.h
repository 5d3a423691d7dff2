// One large picture button of a function panel: its pictures come from the
// skin (normal, pressed/hover, disabled), its text stands below the picture's
// top part, and a click reports the button's id.
// The button handles mouse presses and releases itself, so a mouse click never
// produces QToolButton's own clicked() (the panel hears btnClicked instead);
// keyboard activation (space on the focused button) still does.
// GUI thread only.
#pragma once

#include <QSize>
#include <QString>
#include <QToolButton>

class CFunToolButton : public QToolButton {
  Q_OBJECT

 public:
  static constexpr const char* kObjectName = "FunToolButton";

  // The size is fixed by the panel that adds the button, not here.
  CFunToolButton(QWidget* parent, QSize size);

  // Stores the pictures; a pressed or disabled picture whose file does not
  // exist falls back to the normal one. Sets the button's style sheet.
  void setImages(const QString& normal, const QString& pressed, const QString& disabled);
  void setIdAndText(int id, const QString& text);

  int id() const { return m_id; }
  QString normalImage() const { return m_normal; }
  QString pressedImage() const { return m_pressed; }
  QString disabledImage() const { return m_disabled; }

 signals:
  // A left-button release inside the button, for an id of 0 or more.
  void btnClicked(int id);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QString m_normal;
  QString m_pressed;
  QString m_disabled;
  int m_id = -1;
};
