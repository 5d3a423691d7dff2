// The face detection area dialog: one rectangle dragged over a picture of
// the channel, kept as the face record keeps it (x, y, width, height in
// 1/8192 of the shown picture). The picture label takes the picture's
// aspect ratio; a picture that cannot be read shows nothing and converts
// nothing. A drag is stored with its corners in order and held inside the
// picture; drags under 5 pixels both ways are ignored. OK keeps the drawn
// area, Cancel gives back the area the dialog was opened with.
// GUI thread only.
#pragma once

#include <QByteArray>
#include <QPoint>

#include "widgets/frames/CBoxDialog.h"

class QFrame;
class QLabel;

class CFaceDetectSelectAreaConfig : public CBoxDialog {
  Q_OBJECT

 public:
  static constexpr int kBytes = 16;
  static constexpr int kMinimumDrag = 5;

  explicit CFaceDetectSelectAreaConfig(QWidget* parent = nullptr);

  // Copies area (kBytes; null keeps the dialog's) and the picture to show.
  void initAreaInfo(const char* area, const QString& picture);
  void getAreaInfo(char* area) const;
  const QByteArray& area() const { return m_area; }
  QLabel* pictureLabel() const { return m_label; }
  // The outline the dialog shows, in picture-label pixels (null: none).
  QRect outline() const;

 public slots:
  void onOK();
  void onCancel();

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void loadPicture();
  void showStoredArea();
  QPoint inLabel(const QPoint& dialogPoint) const;

  QByteArray m_area;
  QByteArray m_opened;  // what Cancel gives back
  QString m_picture;
  QLabel* m_label;
  QFrame* m_outline;
  bool m_dragging = false;
  QPoint m_start;
};
