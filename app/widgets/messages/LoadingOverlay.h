// A busy overlay: a transparent child that covers its page and shows a
// looping animation ("PageDisabledForwordPic") centred on it. The page keeps
// it at its own size and raised above its other children. Used by the loading
// page base and the loading table. GUI thread only; a child of its page.
#pragma once

#include <QWidget>

class QBoxLayout;
class QLabel;
class QMovie;

class LoadingOverlay : public QWidget {
  Q_OBJECT

 public:
  // The animation is the skin image moviePath (a path below the skin folder,
  // "/image/loading_124_124.gif") in a label of labelSide x labelSide pixels;
  // the contents are laid out along orientation, centred both ways. A file that
  // is no valid animation leaves the label empty.
  LoadingOverlay(QWidget* page, Qt::Orientation orientation, const QString& moviePath, int labelSide);

  QBoxLayout* contentLayout() const { return m_layout; }
  QLabel* animationLabel() const { return m_label; }
  QMovie* movie() const { return m_movie; }  // nullptr when the file was no valid animation

 public slots:
  // Shows the overlay and runs the animation.
  void showLoading();
  // Hides the overlay and stops the animation.
  void hideLoading();

 private:
  QBoxLayout* m_layout;
  QLabel* m_label;
  QMovie* m_movie = nullptr;
};
