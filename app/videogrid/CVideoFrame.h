// The video surface of a window's cell: the surface the engine draws into,
// the drop target for channels and windows dragged onto the window, and the
// painter of a still picture in picture mode.
//
// The window handle that the grid, the display host and the engine use is
// this object as a plivex::IVideoSurface* (handle()). The picture itself is
// drawn as createHostedVideoSurface chooses: on a graphics processor by an
// OpenGL child that fills this frame and lets mouse and drag events through
// to it, else in software by this frame's own paint, so a page of 64 windows
// has 64 widgets fewer to show and paint. The player's calls are handed to
// the one chosen.
// The engine's decode channel finds this object through the handle and
// connects its fisheye renderer to the three fisheye signals by name, so their
// names and argument types must stay as they are.
//
// Threads: attachSlot/detachSlot/frameReady from the player's threads (they
// only pass the call on to the surface, which was made before and goes after
// them); everything else on the GUI thread.
#pragma once

#include <QFrame>
#include <QString>

#include "plivex/IVideoSurface.h"
#include "plivex/SurfaceFactory.h"

class CVideoFrame : public QFrame, public plivex::IVideoSurface {
  Q_OBJECT

 public:
  // mode 0: video surface; 1: picture (only then does the frame paint itself).
  enum Mode { VideoMode = 0, PictureMode = 1 };

  // preferOpenGl = false always gives the software surface (tests, overlays).
  CVideoFrame(QWidget* parent, int mode, bool preferOpenGl = true);
  ~CVideoFrame() override;

  // The window handle: what the engine's createPlayWindow takes.
  void* handle() { return static_cast<plivex::IVideoSurface*>(this); }
  // The frame of a window handle, or null for null.
  static CVideoFrame* fromHandle(void* handle);

  int mode() const { return m_mode; }
  void setMode(int mode);
  // While idle the player's picture is not shown: the frame is see-through,
  // so the cell's idle picture and message show.
  void setIdle(bool idle);
  bool isIdle() const { return m_idle; }
  // Whether the player's picture is shown (video mode, not idle).
  bool showsVideo() const { return m_mode == VideoMode && !m_idle; }
  bool openGl() const { return m_surface.openGl; }
  // The software picture this frame paints, or null with the OpenGL child.
  const plivex::SoftwarePicture* softwarePicture() const { return m_surface.picture.get(); }

  // Picture mode: shows the file, which this frame owns from now on; the
  // file shown before is deleted unless it is the same path. Returns true.
  bool showPictureFile(const QString& path);
  QString picturePath() const { return m_picturePath; }

  // IVideoSurface: passed on to the surface.
  void attachSlot(std::shared_ptr<plivex::FrameSlot> slot) override;
  void detachSlot(const plivex::FrameSlot* slot) override;
  void frameReady() override;
  // Any thread: the port's slot the surface shows, or null.
  std::shared_ptr<plivex::FrameSlot> slot() const;

 signals:
  void setWndStatus(int status);
  void sig_openVideoByDrag(long lDeviceID, int nChannel);
  void sig_changeWndByDrag(int nWndNo);
  // The engine's fisheye renderer: its report of the stream's fisheye type
  // with the current mount and shape (queued from the render thread) ...
  void sig_setVRFishType(int nType, int nMount, int nShape);
  // ... and what the window tells it (direct connections).
  void sig_setVRMountAndShapeType(int nMount, int nShape);
  void sig_vrMouseEventType(int nType, int nPointX, int nPointY, int nFlag);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void updatePictureVisibility();

  QString m_picturePath;
  bool m_showPicture = false;
  int m_mode = VideoMode;
  bool m_idle = false;
  plivex::HostedVideoSurface m_surface;
};
