// The PTZ panel of the live page's device tree: the direction pad, the speed
// slider ("Step", 1-8, starting at 5), the zoom, iris and focus buttons, the
// preset-number field with "Add", and the buttons that ask for the preset and
// tour dialogs and start or end a tour. It never calls the engine: every
// control leaves as a signal (codes in PtzControlCode.h) that the live page
// turns into engine commands on its active window. GUI thread only.
#pragma once

#include <QFrame>

class CCommandButton;
class CPTZButtons;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSlider;
class QVBoxLayout;

class CPtzCtrlPanel : public QFrame {
  Q_OBJECT

 public:
  explicit CPtzCtrlPanel(QWidget* parent = nullptr);

 signals:
  void ptzControl(int code, int value);
  // Declared for receivers that take the four-value form; the panel never emits it.
  void cruiseControl(int code, int a, int b, int c);
  void showPresetEditWidget();
  void showTourEditWidget();
  void startTour(bool start);

 protected slots:
  void onSpeedValueChange(int nValue);
  void onAddBtnClicked();
  void onStartBtnClicked();
  void onStopBtnClicked();
  void onEditTourClicked();
  void onEditPresetClicked();

 private:
  CCommandButton* makeLensButton(const QString& tip, const QString& name, int code);
  QLabel* makeLensLabel(const QString& text);

  QVBoxLayout* m_mainLayout;
  CPTZButtons* m_pad;
  QGridLayout* m_lensGrid;
  QLabel* m_zoomLabel;
  QLabel* m_irisLabel;
  QLabel* m_focusLabel;
  CCommandButton* m_zoomIn;
  CCommandButton* m_zoomOut;
  CCommandButton* m_irisMinus;
  CCommandButton* m_irisPlus;
  CCommandButton* m_focusMinus;
  CCommandButton* m_focusPlus;
  QHBoxLayout* m_speedRow;
  QLabel* m_stepLabel;
  QLabel* m_speedValue;
  QSlider* m_speedSlider;
  QLineEdit* m_presetEdit;
};
