// Function page 56, the "Alarm Preview" pop-up. For each alarm start the
// facade hands on, it runs the PTZ action of the channel's alarm linkage
// (preset or cruise) and, when the linkage shows video, opens the channel's
// live video in a grid of up to nine windows (engine play windows 449-457)
// for the linkage's show time, lists the alarm of each window in the table
// beneath and shows itself. An entry whose Enable is off does nothing.
//
// Window slots: index 0-8 -> {device, channel, ticks, show time, playing}.
// A slot keeps one tick source while it plays; going idle or restarting
// stops it first. With all nine playing, a new channel takes window 0.
// The grid only grows with new alarms (1 -> 4 -> 6 -> 8 -> 9).
//
// Threads: GUI thread only; the facade's alarm and close reports arrive
// queued from the engine's threads.
#pragma once

#include <QObject>
#include <QString>
#include <map>

#include "AlarmTicker.h"
#include "KelmClient.h"
#include "KelmRecords.h"
#include "VideoGridTypes.h"
#include "widgets/frames/CBoxDialog.h"

class CDialogTitle;
class CVideoWnd;
class QStandardItemModel;
class QTableView;
class QToolButton;

class CAlarmPreviewFrame : public CBoxDialog, private AlarmTicker {
  Q_OBJECT

 public:
  // One window slot.
  struct AlarmWndInfo {
    int deviceId = 0;
    int channel = 0;
    int index = 0;
    int tickId = 0;  // 0: no ticks running
    int ticks = 0;
    int showTime = 0;
    bool playing = false;
  };
  static constexpr int kWindows = 9;
  // Engine window of index i: base + kWindowOffset + i (base 1 gives 449).
  static constexpr int kWindowOffset = KELM_WND_ALARM_PREVIEW_FIRST - 1;
  static constexpr int kTickMs = 1000;

  CAlarmPreviewFrame(QWidget* parent, int windowBase);
  ~CAlarmPreviewFrame() override;

  // Ticks come from this source from now on (null: the frame's own timers).
  void setTicker(AlarmTicker* ticker);
  int windowNumber(int index) const { return m_windowBase + kWindowOffset + index; }
  int shownWindows() const { return m_shownWindows; }
  const std::map<int, AlarmWndInfo>& windowSlots() const { return m_slots; }
  CVideoWnd* videoGrid() const { return m_grid; }
  QStandardItemModel* tableModel() const { return m_model; }

 public slots:
  void onDeviceAlarm(Kelm_LogInfo alarm);
  void setWindowMode(int layout);
  void onVideoOpration(void* hWnd, Btn_Type_EX button);
  void onCloseVideo(int window);
  void closeFrame(int index);
  void onSelectWndLayout(int layout) { setWindowMode(layout); }
  void changeWndNum(int index);
  virtual void on_closed_slots();
  void showAlarmInfo(int index, const Kelm_LogInfo& alarm);
  void onToggleDeviceTree();
  // One tick of the source started for a slot.
  void onTick(int tickId);

 protected:
  void timerEvent(QTimerEvent* event) override;
  // The frame has a title bar of its own; the box dialog's band stays unpainted.
  void paintEvent(QPaintEvent* event) override;

 private:
  // AlarmTicker on Qt timers.
  int startTicks(int intervalMs) override;
  void stopTicks(int id) override;
  void restartTicks(AlarmWndInfo& slot);
  void stopSlotTicks(AlarmWndInfo& slot);
  AlarmTypeSetting linkage(const Kelm_LogInfo& alarm) const;
  int freeIndex() const;
  void setCell(int row, int column, const QString& text);

  std::map<int, AlarmWndInfo> m_slots;
  CDialogTitle* m_title = nullptr;
  CVideoWnd* m_grid = nullptr;
  QToolButton* m_toggle = nullptr;
  QTableView* m_table = nullptr;
  QStandardItemModel* m_model = nullptr;
  AlarmTicker* m_ticker = this;
  int m_playWindows = 0;
  int m_shownWindows = 1;
  int m_windowBase = 1;
};
