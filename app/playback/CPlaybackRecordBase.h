// The common base of a playback page's two record panels (the file-mode
// list and the time-mode panel). The page drives whichever panel is current
// through the seven operations below, so it never needs to know the mode.
// Operations 1, 5, 6 and 7 take a row (engine window minus the page's first
// window); 2, 3 and 4 take the engine window number itself. GUI thread only.
#pragma once

#include <QWidget>

class CPlaybackRecordBase : public QWidget {
 public:
  CPlaybackRecordBase(int firstWnd, QWidget* parent);

  int firstWndNo() const { return m_firstWnd; }

  virtual void onPlayOrPause(int row);
  virtual void StopPlayback(int wndNo);
  virtual void onPreFrame(int wndNo);
  virtual void onNextFrame(int wndNo);
  virtual void onPlayRecord(int row);
  virtual void onPlaybackFasted(int row);
  virtual void onPlaybackSlowed(int row);

 private:
  int m_firstWnd;
};
