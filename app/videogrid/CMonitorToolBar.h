// A 25-pixel strip of buttons for a video grid: stop, capture, record and
// audio for the active window, a volume drop-down, and split buttons for 1,
// 4, 6, 8, 9 and 16 windows with 25 and 36 under "More". It reports presses
// and shows the split and button states it is told. The decoder display
// keeps one hidden and connects nothing to it.
// GUI thread only.
#pragma once

#include <QFrame>
#include <QMenu>

#include "VideoGridTypes.h"

class QAction;
class QActionGroup;
class QToolButton;

// The bar's volume drop-down: an empty pop-up of 30 x 70 pixels.
class CVoiceControl : public QMenu {
  Q_OBJECT

 public:
  static constexpr QSize kSize{30, 70};
  explicit CVoiceControl(QWidget* parent = nullptr);
};

class CMonitorToolBar : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kHeight = 25;

  explicit CMonitorToolBar(QWidget* parent);

  QToolButton* splitButton(int count) const;
  QAction* moreAction(int count) const { return count == 25 ? m_act25 : count == 36 ? m_act36 : nullptr; }

 signals:
  void changePageNum(int count);
  void wndBtnClicked(Btn_Type_EX type);
  void stopPlay();
  void capture();
  void record(bool on);

 public slots:
  // Checks the button (or "More" entry) of a split; other counts only clear
  // the last checked button.
  void SetShowWndNo(int nNum);
  void onFrameButtonClick(QAction* action);
  void OnWndBtnClicked();
  void setWndBtnState(Btn_Type_EX type, int state);

 private:
  QToolButton* windowButton(const QString& text, const QString& icon, int width);

  QToolButton* m_btnStop;
  QToolButton* m_btnCapture;
  QToolButton* m_btnRecord;
  QToolButton* m_btnAudio;
  QToolButton* m_btnVolume;
  QToolButton* m_btnSplit[6];
  QToolButton* m_btnMore;
  QAction* m_act25;
  QAction* m_act36;
  QActionGroup* m_splitGroup;
  QAction* m_actSplit[6];
  QToolButton* m_checkedSplit = nullptr;
};
