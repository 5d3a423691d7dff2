// A large choice tile: the icon centred above the text, reporting itself by
// an integer id on every mouse release (in hover mode also when the mouse
// enters it); an unchecked tile shows a hover look of its own under the mouse.
// Its owner sets the checked state. GUI thread only.
#pragma once

#include <QSize>
#include <QWidget>

class QFrame;
class QLabel;

class CVCenterButton : public QWidget {
  Q_OBJECT

 public:
  CVCenterButton(QWidget* parent, int id, const QString& text, QSize iconSize, const QString& icon,
                 const QString& checkedIcon, bool hoverMode);

  void setChecked(bool checked);
  bool isChecked() const { return m_checked; }
  void setText(const QString& text);
  QString text() const;
  int id() const { return m_id; }

 signals:
  void clicked(int id);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const int m_id;
  bool m_checked = false;
  const bool m_hoverMode;
  const QString m_icon;
  const QString m_checkedIcon;
  QFrame* m_frame;
  QLabel* m_iconLabel;
  QLabel* m_textLabel;
};
