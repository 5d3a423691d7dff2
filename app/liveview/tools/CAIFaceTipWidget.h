// A small frameless tip for one face: its picture, its age and a close
// button; it can be dragged. In mode 0 it holds for 50 steps of 10 ms, then
// fades from 0.7 to nothing (0.005 a step), and holds again while the
// pointer is over it or when a new face arrives; in any other mode it stays
// opaque and shows no age. The fader is a timer of the GUI thread, so the
// window's opacity is only ever set there. No page creates it.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QTimer>
#include <QWidget>

class QLabel;

class CAIFaceTipWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kStepMs = 10;
  static constexpr int kHoldSteps = 50;
  static constexpr double kFadePerStep = 0.005;
  static constexpr double kShownOpacity = 0.7;

  CAIFaceTipWidget(int mode, int spare, QWidget* parent);

  void setFaceInfo(int glasses, int male, int smiling, int hat, int age, int glassesCount, int maleCount,
                   const QImage* picture);
  double opacity() const { return m_opacity; }
  bool fading() const { return m_fader.isActive(); }
  // One step of the fader (the timer's tick).
  void fadeStep();

 public slots:
  void onBtnClose();
  void changeSkin();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void loadBackground(const QString& path);
  void showPicture(const QImage& picture, int age);

  QTimer m_fader;
  int m_mode;
  int m_spare;
  double m_opacity;
  bool m_hovered = false;
  int m_hold = 0;
  QPoint m_dragOffset;
  QPixmap m_background;
  QLabel* m_age;
  QLabel* m_ageCaption;
  QLabel* m_picture;
  QImage m_face;
};
