// A tool button ("DeviceTreeTitleButton") whose checked state shows or hides
// a linked widget, that keeps a little caller data by integer key, and that
// can paint itself from four state pictures (normal, pressed, hover,
// disabled) with its text beside the icon space. The drawer box's item header
// is built on it. GUI thread only; the linked widget is not owned.
#pragma once

#include <QBrush>
#include <QMap>
#include <QMetaObject>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QVariant>

class CMyToolButton : public QToolButton {
  Q_OBJECT

 public:
  explicit CMyToolButton(const QString& text, QWidget* parent = nullptr);

  void setLinkedWidget(QWidget* widget);
  QWidget* linkedWidget() const { return m_linked; }
  // Image mode; an empty source rectangle takes each picture whole. Nothing
  // changes when the normal picture cannot be loaded.
  void setPixmaps(const QString& normal, const QString& pressed, const QString& hover,
                  const QString& disabled, const QRect& source = QRect());
  bool imageMode() const { return m_imageMode; }
  QVariant data(int key) const { return m_data.value(key); }
  void setData(int key, const QVariant& value) { m_data.insert(key, value); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void checkStateSet() override;

 private:
  void showImage(const QPixmap& image);

  QPointer<QWidget> m_linked;
  QMetaObject::Connection m_linkConnection;
  QMap<int, QVariant> m_data;
  bool m_imageMode = false;
  QPixmap m_normal;
  QPixmap m_pressed;
  QPixmap m_hover;
  QPixmap m_disabled;
  QBrush m_current;
};
