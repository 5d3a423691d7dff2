// The strip of controls between a playback page's windows and its record
// panels: the playback buttons (ids 0..6 in one group), the split and the
// file/time choice, and the mode's own controls (Sync Play in time mode;
// SelectAll, File Merge and DownloadSelect in file mode on the remote
// page). It keeps no playback state: every control becomes a signal, and
// the page and the facade change its looks through the relay signals.
// GUI thread only.
#pragma once

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QToolButton;

class CPlaybackToolBtnPanel : public QWidget {
  Q_OBJECT

 public:
  enum ButtonId { PlayId = 0, StopId, SlowId, FastId, PreFrameId, NextFrameId, OpenFileId };

  CPlaybackToolBtnPanel(QWidget* parent, int source);

  QToolButton* button(int id) const;
  QComboBox* splitBox() const { return m_split; }
  QComboBox* modeBox() const { return m_mode; }
  QCheckBox* syncPlay() const { return m_sync; }
  QCheckBox* selectAll() const { return m_selectAll; }
  QCheckBox* fileMerge() const { return m_merge; }
  QToolButton* downloadButton() const { return m_download; }
  // The style sheet of a playback button with a base name ("Stop").
  static QString buttonStyle(const QString& baseName);

 signals:
  void playOrPause();
  void stop();
  void slow();
  void fast();
  void preFrame();
  void nextFrame();
  void emitPlayLocalFile();
  void emitChangeRecordPanelType(int mode);
  void changeWindowMode(int windows);
  void emitMaximizeWindow(bool on);
  void changeSynPlayState(int state);
  void changeSelectAllState(int state);
  void changedFileMergeState(int state);
  void download();
  void setCurWndMode(int index);
  // Relays: the page, the file list and the facade drive the looks through them.
  void emitChangedStopedStyle(bool on);
  void emitChangedPausedStyle(bool on);
  void emitChangedPausedStyleFrame(bool on);

 public slots:
  void onOpenFile();
  void onWndModeChanged(int index);
  void onPlayModeChanged(int mode);
  void onPlayOrPauseState(bool bPause);
  void onSlowedSpeed(int speed);
  void onFastedSpeed(int speed);
  void onSupportMergeChanged(bool bSupportMerge);
  void onSynPlayStateChanged(int state);
  void onFullScreenChanged(bool bFull, int nMode);
  void onSetWndModeNum();
  void onChangePlayMode(int nWndNum);

 private:
  QToolButton* addButton(int id, const QString& tip, const char* baseName);

  int m_source;
  int m_lastSplit = 1;
  int m_syncState = 0;
  QButtonGroup* m_buttons;
  QComboBox* m_split;
  QComboBox* m_mode;
  QCheckBox* m_sync;
  QCheckBox* m_selectAll;
  QCheckBox* m_merge;
  QToolButton* m_download;
};
