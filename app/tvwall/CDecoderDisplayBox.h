// The pop-up view of one decoder's outputs: a grid of play windows (engine
// windows 384 + i) that stand for the decoder's output windows, each
// labelled with what the decoder channel behind it pulls. A camera or a
// recorder's channel dropped on a window of a digital channel is bound to
// it (the decoder's digital-channel record is rewritten); the window menu
// previews or closes the decoder's own channels; the split bar sets the grid
// and, with "SyncWndMode", the decoder's video output.
//
// Threads: GUI thread, except the record's 1.2 MB reads and writes, which
// run one at a time on a worker of the box under a busy overlay, on a buffer
// that belongs to that job; drops that arrive meanwhile wait their turn. A
// split sent to the decoder shows in the grid only once the decoder accepted
// it (the facade's decoderSplitSet), else the old grid stays. A decoder
// answers its requests in the order they were sent, so each answer is the
// oldest open request's; every request keeps its own record until its
// answer, because the engine reads it after the call returns.
//
// Ownership: the page owns the box and keeps it; closing only hides it.
#pragma once

#include <QFrame>
#include <QTimer>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <set>

#include "KelmClient.h"

class CDialogTitle;
class CMonitorToolBar;
class CVToolBtnPanel;
class CVideoWnd;
class LoadingOverlay;
class QAction;
class QCheckBox;
class QDropEvent;
class QMenu;
class QThread;

class CDecoderDisplayBox : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kFirstWindow = KELM_WND_TVWALL_FIRST;
  static constexpr int kWindows = KELM_WND_TVWALL_LAST - KELM_WND_TVWALL_FIRST + 1;
  // How long the decoder may take to answer a split before the grid gives up on it.
  static constexpr int kSplitAnswerMs = 10000;
  // Window menu codes.
  enum MenuCode { Preview = 2, CloseWindow = 3, CloseAllWindows = 4 };

  explicit CDecoderDisplayBox(QWidget* parent = nullptr);
  ~CDecoderDisplayBox() override;

  // Binds the box to a decoder: false (with a notice) for an unknown one;
  // else the record is read in the background and the labels follow.
  bool setDecoder(int decoderId);
  int decoderId() const { return m_decoderId; }
  void bindChannel(void* hWnd, int deviceId, int channel);
  void dropOnWindow(void* hWnd, QDropEvent* event);

  CVideoWnd* grid() const { return m_grid; }
  int currentSplit() const { return m_split; }
  bool isBusy() const { return m_worker != nullptr; }
  // The text the window at index shows.
  QString windowLabel(int index) const;
  // The record as last read or written.
  const unsigned char* record() const { return m_record.get(); }
  // Split requests sent and not answered yet, those given up included.
  size_t openSplitRequests() const { return m_splitRequests.size(); }

 signals:
  // A window was repainted after the engine closed its video.
  void windowRepainted(int index);
  // The record job finished (read or write), with its result.
  void recordJobDone(int result);

 public slots:
  void changePageNo(int count);
  void onRightMenu(void* hWnd);
  void onVideoClosed(int window);
  void onShowModeChanged(void* hWnd, int mode);
  void onSyncWndMode(bool checked);
  void onRightAction(QAction* action);
  void onClosed();
  void onSplitAnswer(int device, int result);
  void onSplitAnswerTimeout();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  using Record = std::unique_ptr<unsigned char[]>;
  // A job: runs on the worker with its own record, then finishes on the GUI thread.
  struct Job {
    std::function<int(unsigned char*)> work;
    std::function<void(int, Record)> done;
  };

  bool readDecoder(Kelm_DeviceInfo* info) const;
  int totalChannels(const Kelm_DeviceInfo& info) const;
  void showLabels();
  void showSplit(int count);
  void sendSplit(int count, int windowIndex);
  // Sends a split request (split: the grid to show on success, 0 for none);
  // false when the call refused it at once.
  bool requestSplit(int split, int count, int windowIndex);
  void registerWindows();
  void stopAll();
  void runJob(Job job);
  void startNext();
  void* handleOf(QObject* surface) const;
  void setLabel(int index, const QString& text);

  CDialogTitle* m_title;
  CVideoWnd* m_grid;
  CMonitorToolBar* m_monitorBar;
  CVToolBtnPanel* m_toolBar;
  QCheckBox* m_sync;
  LoadingOverlay* m_overlay;
  QMenu* m_menu = nullptr;
  int m_split = 1;
  int m_decoderId = -1;
  int m_analog = 0;
  Record m_record;
  std::set<int> m_registered;
  // One split request to a decoder. The engine reads its record on its own
  // thread after the call, maybe after the box is gone, so the record is a
  // scratch one (ReadScratch), the request's own and never the box's.
  struct SplitRequest {
    int device = 0;
    int split = 0;
    bool givenUp = false;  // its answer came too late to count
  };
  // In the order sent; a list, so a record stays where it is while others go.
  std::list<SplitRequest> m_splitRequests;
  QTimer m_splitTimer;
  QThread* m_worker = nullptr;
  std::deque<Job> m_jobs;
  // The labels by window index, kept so windows made later get theirs.
  QStringList m_labels;
};
