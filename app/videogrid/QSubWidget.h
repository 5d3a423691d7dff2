// The cell of every video window: it holds the video surface (CVideoFrame,
// whose handle is the window handle), the window's title bar (a raised child
// along the cell's top that the owning window fills with its title and
// buttons), a picture overlay, and for fisheye channels the fisheye button
// and panel. It lays the surface out by the window's status and aspect
// settings, paints the idle background and a message text, and turns mouse
// input into signals: activation, double click, right click, the start of a
// window drag, PTZ directions (mouse mode 1), a rubber band for digital zoom
// (other modes but 0) and touch gestures for the engine's fisheye renderer.
// The cell paints no border (the window does). GUI thread only.
#pragma once

#include <QDateTime>
#include <QFrame>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include "CWndTitleBar.h"
#include "VideoGridTypes.h"

class ScaledBackground;

class CVideoFrame;
class QLabel;
class CVRToolWidget;
class QToolButton;

class QSubWidget : public QFrame {
  Q_OBJECT

 public:
  // Height of the title bar, the strip kept free above the surface.
  static constexpr int kBarHeight = 20;
  // The rubber band is reported at this interval while the button is held.
  static constexpr int kRegionIntervalMs = 10;
  // A selection smaller than this in both directions is no selection.
  static constexpr int kMinRegion = 5;
  // Below this surface width the fisheye tools are drawn small.
  static constexpr int kSmallToolsWidth = 240;
  // What an idle cell shows under its picture.
  static QColor idleBack();

  // preferOpenGl = false: the surface draws in software (tests).
  QSubWidget(QWidget* parent, int index, bool preferOpenGl = true);
  ~QSubWidget() override;

  int index() const { return m_index; }
  int kind() const { return m_kind; }
  void setKind(int kind) { m_kind = kind; }
  CVideoFrame* surface() const { return m_surface; }
  void* handle() const { return m_handle; }
  CWndTitleBar* bar() const { return m_bar; }
  // The picture overlay (a third of the cell under the bar, hidden until
  // shown), made when first asked for: most cells never show one.
  CVideoFrame* overlay();
  // The idle picture, owned by the grid and shared by its cells.
  void setBackground(ScaledBackground* background) { m_background = background; }
  QString message() const { return m_message; }
  // The strip that shows the message over a playing picture, which covers
  // the cell's own text; null until a playing cell first has a message.
  QLabel* messageStrip() const { return m_messageStrip; }

  void SetMouseMode(int mode);
  int mouseMode() const;
  void ResetMouseMode();
  bool IsPlaying() const { return m_occupied; }
  bool IsZoomOn() const { return m_zoomMode; }
  bool isFloating() const { return m_floating; }
  bool isFullCell() const { return m_fullCell; }
  void SetMessageText(const QString& text);
  void SetKeepProportion(bool on);
  bool keepProportion() const { return m_keepProportion; }
  void SetDisplayRatio(double ratio);
  double displayRatio() const { return m_displayRatio; }
  void SetFollowVideoRatio(bool on);
  bool followVideoRatio() const { return m_followVideoRatio; }
  void SetVideoRatio(double ratio);
  double videoRatio() const { return m_videoRatio; }
  void SetZoomRect(const QRect& rect) { m_zoomRect = rect; }
  QRect GetZoomRect() const { return m_zoomRect; }
  // The surface's geometry in the cell; globalTopLeft gets its top-left
  // corner on the screen.
  QRect GetVideoRect(QPoint& globalTopLeft) const;
  bool ShowPictureFile(const QString& path);

  int fishType() const { return m_fishType; }
  QToolButton* vrButton() const { return m_vrButton; }
  CVRToolWidget* vrPanel() const { return m_vrPanel; }

  // A 4:3 shape.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;

  // The PTZ direction of a pointer offset (dx, dy) from the centre outside
  // the centre zone, y growing downwards: 1 up, 2 down, 3 left, 4 right,
  // 5 left-up, 6 left-down, 7 right-up, 8 right-down.
  static int ptzDirectionOf(int dx, int dy);

 public slots:
  void SetWndStatus(int nStatus);
  void setActive(bool bActive, bool bShow);
  void setActive(bool bActive);
  void setFloating(bool floating);
  void onOpenVideoByDrag(long lDevID, int nChannel);
  void onChangeWndByDrag(int nDragWndNo);
  void onSetVRFishType(int nType, int mount, int shape);
  void onBtnVRTool(bool checked);

 signals:
  void action(QSubWidget* cell);
  void sig_rightBtnClick();
  void DoubleClickVideoWidget(int index);
  void floatingChanged(bool floating);
  void sig_openVideoByDrag(long lDevID, int nChannel);
  void sig_changeWndByDrag(int nDragWndNo);
  void sig_startDrag();
  void sig_sendPtzCommand(int nCommand, int nType);
  void sig_RectanglePoint(void* hWnd, QPoint start, QPoint cur);
  void sig_selectRegion(void* hWnd, QPoint start, QPoint end, int nWidth, int nHeight);
  void sig_setVRMountAndShapeType(int nMount, int nShape);
  void sig_vrMouseEventType(int nType, int nPointX, int nPointY, int nFlag);
  void sig_setText(QString text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void layoutSurface();
  void placeOverlay();
  // Shows the message strip exactly while the cell plays and has a message.
  void updateMessageStrip();
  // Tells the bar what lies beneath it: the cell's plain fill while the cell
  // plays without words, or anything (an idle cell's picture or words, the
  // picture of a full cell).
  void updateBarUnderlay();
  void placeVrTools();
  void sizeVrTools();
  void setPtzCursor(int direction);
  void ptzMove(const QPoint& pos);
  // The end of a selection; false when there is none (too small, outside).
  bool regionRelease();
  // p relative to the surface; true when strictly inside it.
  bool insideSurface(const QPoint& cellPos, QPoint& p) const;

  int m_index = 0;
  int m_kind = 0;
  CVideoFrame* m_surface = nullptr;
  void* m_handle = nullptr;
  CWndTitleBar* m_bar = nullptr;
  CVideoFrame* m_overlay = nullptr;
  ScaledBackground* m_background = nullptr;
  QString m_message;
  QLabel* m_messageStrip = nullptr;
  bool m_occupied = false;
  bool m_fullCell = false;
  bool m_active = false;
  bool m_floating = false;
  bool m_keepProportion = false;
  double m_displayRatio = 0.0;
  double m_videoRatio = 4.0 / 3.0;
  bool m_followVideoRatio = false;
  bool m_ptzMode = false;
  bool m_zoomMode = false;
  bool m_pressed = false;
  QPoint m_pressPos;
  QPoint m_centre;
  QPoint m_centreZone;
  int m_ptzDirection = 0;
  int m_ptzSent = 0;
  QPoint m_anchor;
  QPoint m_regionEnd;
  int m_regionTimer = 0;
  QRect m_zoomRect;
  int m_fishType = 0;
  QToolButton* m_vrButton = nullptr;
  CVRToolWidget* m_vrPanel = nullptr;
  QDateTime m_gestureTime;
};
