// A spare window kind: the window base with one stop button on its title
// bar. No grid kind makes it; it completes the family of windows.
// GUI thread only.
#pragma once

#include "CVideoWidget.h"

class QToolButton;

class CAlarmWidget : public CVideoWidget {
  Q_OBJECT

 public:
  CAlarmWidget(QWidget* grid, int index);
  ~CAlarmWidget() override;

  virtual void OnActive(bool bActive);
  QToolButton* stopButton() const { return m_stopButton; }

 public slots:
  void slot_onStopClick();
  void slot_setBtnCheck(Btn_Type_EX type, bool check) override;

 private:
  QToolButton* m_stopButton = nullptr;
};
