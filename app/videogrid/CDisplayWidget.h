// The display host: one video grid (CVideoWnd) of 64 windows tied to a block
// of 64 engine play windows (grid index i = engine window first + i). The
// live-view pages use kind 0 with first windows 0, 64, 128 and 192; the
// playback pages kind 2 with 256 and 320.
//
// It registers each grid window with the engine as the split first reaches
// it (windows stay registered), follows the facade's video opened and closed
// events for its own block only, relays the grid's window events to its page
// with engine window numbers, and owns the window menu, full screen, the
// window buttons' actions, colour and sound of the active window, digital
// zoom and, on live pages, the overlay the engine's draw callback paints over
// each window (motion-region outline, frame and bit rate).
//
// Threads: GUI thread. The engine calls the draw callback while a window
// paints; it reads the region table under the region lock, which the GUI
// thread's writers take as well.
#pragma once

#include <QMap>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>
#include <mutex>

#include "PictureRegion.h"
#include "VideoGridTypes.h"

class CVideoWnd;
class QAction;
class QMenu;

class CDisplayWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWindows = 64;
  static constexpr int kLiveWindows = 256;
  static constexpr int kNeutralColour = 64;
  // The system settings page, where record disks are chosen.
  static constexpr int kSystemSettingsPage = 12;
  // The user right that allows PTZ control.
  static constexpr int kPtzRight = 2;

  // Codes of the window menu's entries (QAction data).
  enum MenuCode {
    MenuCloseVideo = 0,
    MenuCloseAll = 1,
    MenuDigitalZoom = 3,
    MenuAudio = 4,
    MenuMainStream = 5,
    MenuExtraStream = 6,
    MenuVideoColor = 14
  };

  CDisplayWidget(QWidget* parent, int wndKind, int firstWndNo, int initialSplit);
  ~CDisplayWidget() override;

  CVideoWnd* grid() const { return m_grid; }
  int firstWndNo() const { return m_firstWnd; }
  int registeredCount() const { return m_registered; }
  int getWindowMode() const;
  void activeNext();
  bool isActiveWndPlaying() const;
  bool isChannelPlaying(long deviceId, int channel) const;
  void setDigitalZoom(bool on);
  bool isDigitalZoomOn() const;
  bool isFullScreen() const { return m_fullScreen; }
  // A motion-region outline {left, top, width, height} in picture units over
  // an engine window; a zero width or height removes it.
  void setRegionRect(int wndNo, int left, int top, int width, int height);
  bool hasRegion(int wndNo) const;
  int wndChannel(int index) const;
  void setRecordState(int index, bool recording);
  // The grid's window with engine number wndNo becomes active, silently.
  void activateWnd(int wndNo);
  // The entries of the window menu for a window (what the right click shows).
  void fillWindowMenu(QMenu& menu, void* hWnd);
  // The overlay of one drawn frame: painter is the window surface's QPainter.
  // Returns 1 when it drew, else 0.
  int drawOverlay(int wndNo, void* painter, void* surface, int width, int height, int frameRate, int bitRate);
  // "Frame Rate:25FPS,Bit Rate:2.05Mb/s" for 25 frames per second and 2100 kbit/s.
  static QString rateText(int frameRate, int bitRate);

 signals:
  void changeWindowMode(int mode);
  void maximizeWindow(bool on);
  void activeWnd(int index);
  void capture(int index);
  void startRecord(int index);
  void stopRecord(int index);
  void openSound(int index);
  void closeSound(int index);
  void stopVideo(int wndNo);
  void stop();
  void ptzControl(int code, int value);
  void cruiseControl(int a, int b, int c, int d);
  void changeRealResolution(int wndNo, int width, int height);
  void videoProportionChanged(int wndNo, bool on);
  void gotoFunctionWidget(int pageId);
  void showPtzWidget(bool show);
  void setWndModeNum();
  void changeFishMode(int wndNo, int mode);
  void changeStream(long deviceId, int channel, int stream, int nSource);
  void openVideoByDrag(long deviceId, int channel, int wndNo);
  void dragFrameStart(int wndNo);
  void changeWindow(int srcWndNo, int dstWndNo);
  void fullScreenChanged(bool on, int split);
  void menuSignal(int nType, long deviceId, int channel, int nCommand);

 public slots:
  void setWindowMode(int n);
  void onOpenVideo(int wndNo, int devChn);
  void showPlaybackPicture(int wndNo, const QString& path);
  void onCloseVideo(int wndNo);
  // Words for a window that plays nothing for a reason (CGlobalLogic::
  // windowMessage); they stay until the window plays again (or empty words
  // come) or all close. A live window keeps the title of the camera it is
  // for beside them, also one whose open failed before it ever played.
  void onWindowMessage(int wndNo, const QString& text);
  QString windowMessage(int wndNo) const { return m_messages.value(wndNo); }
  void onActiveWnd(int index);
  void closeVideo();
  void closeAllVideo();
  void onShowFullScreen(bool on);
  void onMenuTriggered(QAction* action);

 private slots:
  void onVideoOpration(void* hWnd, Btn_Type_EX op);
  void onColorChanged(int brightness, int contrast, int saturation, int hue);
  void onSoundWndChanged(void* oldWnd, void* newWnd);
  void onMouseRightClicked(void* hWnd);
  void slot_RectanglePoint(void* hWnd, QPoint p1, QPoint p2);
  void slot_SelectRegion(void* hWnd, QPoint p1, QPoint p2, int width, int height);
  void slot_PtzClicked();
  void onSetRender(int wndNo, bool on);
  void OnChangeFishMode(void* hWnd, int mode);
  void onOpenVideoByDrag(void* hWnd, long deviceId, int channel);
  void onChangeWndByDrag(void* hWnd, int dragWndNo);
  void onDragFrameStart(void* hWnd);
  void onDoubleClickChangedStreamType(void* hWnd, int mode);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static void drawCallback(int port, void* painter, void* surface, int width, int height, int frameRate,
                           int bitRate, void* user);
  bool isLive() const { return m_firstWnd < kLiveWindows; }
  int playKind() const;
  void registerUpTo(int count);
  int engineWnd(void* hWnd) const;
  void clearRegions();
  void stopAll();
  void resetZoom(void* hWnd, int wndNo);
  // Gives a live window the title of a device's channel (packed); false for
  // a device without a record.
  bool setLiveTitle(void* hWnd, int devChn);
  // The title beside a window's words: of the channel it played (packed, 0
  // for none), else of the channel the run-time data keeps it for.
  void titleTheWords(void* hWnd, int wndNo, int played);

  CVideoWnd* m_grid = nullptr;
  int m_firstWnd = 0;
  int m_wndKind = 0;
  int m_registered = 0;
  bool m_fullScreen = false;
  QWidget* m_parent = nullptr;
  // Guards the region table against the draw callback.
  mutable std::mutex m_regionLock;
  std::array<bool, kLiveWindows> m_regionFlags{};
  QMap<int, QRect> m_regions;
  // Window number -> the words it shows while it plays nothing.
  QMap<int, QString> m_messages;
};
