// A playback page: the search form on the left, the video windows (the
// display host, kind 2, 64 engine windows from firstWnd) with a progress
// slider and the tool bar, and the two record panels below. It wires them
// together, keeps the keys ("dev_ch", a multiset) of searches still waiting
// for their final answer, turns the panels' play requests into facade calls
// for its windows and keeps the tool bar in step with the active window.
// Page 7 (remote records) uses windows 256.., page 8 (local) 320...
//
// A search whose final answers stop coming ends kSearchTimeoutMs after its
// last answer, so the form does not refuse searches for ever.
// Threads: GUI thread; the facade's answers arrive queued.
#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <functional>

#include "core/facade/FacadeTypes.h"
#include "widgets/frames/CDropWidget.h"

class CDisplayWidget;
class CPlaybackRecordBase;
class CPlaybackRecordList;
class CPlaybackRecordTime;
class CPlaybackSearchDevice;
class CPlaybackSearchLocal;
class CPlaybackToolBtnPanel;
class QSlider;
class QTimer;
class QToolButton;

class CPlaybackWidget : public CDropWidget {
  Q_OBJECT

 public:
  static constexpr int kPageWindows = 64;
  static constexpr int kSearchWindows = 16;
  static constexpr int kSearchTimeoutMs = 60000;
  // Asks for a record file to open (empty when cancelled).
  using AskFile = std::function<QString()>;

  CPlaybackWidget(QWidget* parent, int firstWnd, int source);
  ~CPlaybackWidget() override;

  int source() const { return m_source; }
  int firstWnd() const { return m_firstWnd; }
  int currentWnd() const { return m_currentWnd; }
  QStringList pendingKeys() const { return m_pending; }
  CDisplayWidget* display() const { return m_display; }
  QSlider* slider() const { return m_slider; }
  CPlaybackToolBtnPanel* toolBar() const { return m_toolBar; }
  CPlaybackRecordList* recordList() const { return m_list; }
  CPlaybackRecordTime* recordTime() const { return m_time; }
  CPlaybackRecordBase* currentPanel() const { return m_current; }
  CPlaybackSearchDevice* deviceForm() const { return m_deviceForm; }
  CPlaybackSearchLocal* localForm() const { return m_localForm; }
  QTimer* searchTimer() const { return m_searchTimer; }
  void setAskFile(AskFile ask) { m_askFile = std::move(ask); }

 signals:
  void emitclosePlayWnd(int wndNo);
  void emitChangedStopedStyle(bool on);
  void emitChangedPausedStyle(bool on);
  void emitChangedPausedStyleFrame(bool on);
  void playbackSlowedSpeed(int speed);
  void playbackFastedSpeed(int speed);
  void preSearchRecord();
  void clearDeviceTree(int source);
  void searchStateChanged(bool searching);

 public slots:
  void onOpenFile();
  void onPlaybackRecordsByFile(QList<Kelm_RecordInfo> records);
  void onPlaybackAlarmRecord(Kelm_RecordInfo record);
  void onPlaybackRecordsByTime(int row, QList<Kelm_RecordInfo> records, QDateTime start);
  void onActiveWnd(int index);
  void onToggleRecordPannel(bool show);
  void onPlayTimeChanged(int wndNo, int position, int time);
  void onSeek(int position);
  void onPlayOrPause();
  void onStopBtnClicked();
  void onStoped(bool stopped, int deviceId, int channel, int wndNo);
  void onNextFrame();
  void onPreFrame();
  void onSlowBtnClicked();
  void onFastBtnClicked();
  void onPlayLocalFile(const QString& path);
  void onToggleRecordPanelType(int mode);
  int onQueryLocalRecord(int deviceId, int channel, QDateTime begin, QDateTime end, int type);
  int onQueryDeviceRecord(int deviceId, int channel, QDateTime begin, QDateTime end, int type, int searchNo);
  void onSearchRecord_CloseAllPlayBack();
  void onPlayPicture(const QString& path);
  void onIsSearching(bool& searching);
  void onRecordSearched(int deviceId, int channel, Kelm_RecordInfo record, int result);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void connectParts();
  void showRunning();
  void showIdle();
  void resetSpeed();
  void addPendingKey(int deviceId, int channel);
  void onSearchTimedOut();
  int currentRow() const { return m_currentWnd - m_firstWnd; }

  int m_source;
  int m_firstWnd;
  int m_currentWnd;
  // The window the last file started in, until it stops (-1: none).
  int m_fileWnd = -1;
  bool m_pictureShown = false;
  QStringList m_pending;
  // The last search's records, whichever panel showed them: the other panel
  // is filled from them when the operator switches to it.
  QList<Kelm_RecordInfo> m_found;
  CDisplayWidget* m_display = nullptr;
  QSlider* m_slider = nullptr;
  CPlaybackToolBtnPanel* m_toolBar = nullptr;
  QToolButton* m_searchToggle = nullptr;
  QToolButton* m_panelToggle = nullptr;
  CPlaybackRecordList* m_list = nullptr;
  CPlaybackRecordTime* m_time = nullptr;
  CPlaybackRecordBase* m_current = nullptr;
  CPlaybackSearchDevice* m_deviceForm = nullptr;
  CPlaybackSearchLocal* m_localForm = nullptr;
  QTimer* m_searchTimer = nullptr;
  AskFile m_askFile;
};
