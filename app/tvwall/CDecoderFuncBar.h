// A painted bar of three scheme buttons (save, save as, add a tour plan).
#pragma once

#include <QFrame>

class QToolButton;

class CDecoderFuncBar : public QFrame {
  Q_OBJECT

 public:
  explicit CDecoderFuncBar(QWidget* parent = nullptr);
  QSize minimumSizeHint() const override { return {300, 52}; }

 signals:
  void savePreProgram();
  void saveAsPreProgram();
  void addTourPlan();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QToolButton* m_buttons[3];
};
