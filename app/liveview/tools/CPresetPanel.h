// A compact PTZ panel: the direction pad, a preset number with Add, the
// preset and tour editors and tour start and end. It only emits the PTZ
// controls of PtzControlCode. No page creates it. GUI thread only.
#pragma once

#include <QFrame>

class CPTZButtons;
class QLineEdit;

class CPresetPanel : public QFrame {
  Q_OBJECT

 public:
  explicit CPresetPanel(QWidget* parent);

 signals:
  void ptzControl(int code, int value);
  void showPresetEditWidget();
  void showTourEditWidget();
  void startTour(bool start);

 public slots:
  void onGotoBtnClicked();
  void onAddBtnClicked();
  void onDelBtnClicked();
  void onStartBtnClicked() { emit startTour(true); }
  void onStopBtnClicked() { emit startTour(false); }
  void onEditTourClicked() { emit showTourEditWidget(); }
  void onEditPresetClicked() { emit showPresetEditWidget(); }

 private:
  int presetNumber() const;

  CPTZButtons* m_pad;
  QLineEdit* m_preset;
};
