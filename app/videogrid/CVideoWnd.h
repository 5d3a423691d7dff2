// The grid of video windows that every screen with video embeds: up to 64
// windows of one kind (VideoWndKind) on one page (CVideoWindow), one of them
// active. It relays what happens in each window (clicks, tool buttons, drops,
// PTZ and proportion choices) as its own signals and answers per-window
// queries and commands by window handle (the cell surface's IVideoSurface*,
// fixed for the window's life) or display index. It decides nothing about
// video: its host opens and closes video and then tells the grid what a
// window shows.
//
// Windows only grow: a smaller count hides the windows beyond it, which keep
// their handles and state until the grid is destroyed.
// GUI thread only.
#pragma once

#include <QFrame>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QRect>

#include "ScaledBackground.h"
#include "VideoGridTypes.h"

class CColorControlWidget;
class CVideoWidget;
class CVideoWindow;
class QStackedWidget;

class CVideoWnd : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kMaxWindows = 64;
  // The proportion choices of a window's proportion box.
  enum Proportion { ProportionFill = 0, ProportionVideo = 1, Proportion4x3 = 2, Proportion16x9 = 3 };

  explicit CVideoWnd(QWidget* parent);
  ~CVideoWnd() override;

  // Every window made afterwards accepts drops on its surface and has owner
  // as event filter of that surface. Call before Init.
  void SetEventOwner(QWidget* owner);
  // Once, right after construction: page 0, one window, the colour dialog.
  void Init(int wndKind, int maxWnd, int toolStyle);

  // --- queries ---
  void* GetWndHandle(int index) const;
  void* GetWndHandleByIndex(int index) const { return GetWndHandle(index); }
  int GetWndIndex(void* hWnd) const;
  void* GetActiveWnd() const { return m_activeWnd; }
  int GetActiveWndIndex() const { return GetWndIndex(m_activeWnd); }
  bool IsActiveWndPlaying() const;
  int GetWndCount() const { return m_placedCount; }
  int GetPageWndCount(int page) const;
  bool IsChannelOpen(long devId, int channel) const;
  int GetWndChannel(void* hWnd) const;
  bool GetWndSound(void* hWnd) const;
  CVideoWidget* GetVideoWidget(void* hWnd) const { return m_wndMap.value(hWnd); }
  QMap<void*, CVideoWidget*> GetWndMap() const { return m_wndMap; }
  QRect GetVideoRect(void* hWnd, QPoint& topLeft) const;
  QRect GetVideoRectByIndex(int index, QPoint& topLeft) const;
  CVideoWindow* page(int index) const { return m_pages.value(index); }
  CColorControlWidget* colorDialog() const { return m_colorDialog; }
  int wndKind() const { return m_wndKind; }
  // The idle cells' picture, scaled once per cell size for all of them.
  const ScaledBackground& idleBackground() const { return m_background; }

  // --- per-window commands (nothing for an unknown handle) ---
  void SetWndStatus(void* hWnd, int status);
  void SetWndChannel(void* hWnd, int devChn);
  // keptTail: characters at the title's end that always show (CWndTitleBar).
  void SetWndTitle(void* hWnd, const QString& text, int keptTail = 0);
  void SetWndMessage(void* hWnd, const QString& text);
  void SetWndSound(void* hWnd, bool on);
  void SetWndBtnState(void* hWnd, Btn_Type_EX type, int state);
  void SetWndMouseMode(void* hWnd, int mode);
  void SetWndFishMode(void* hWnd, bool enable, int fishType);
  void SetWndAspectRatio(void* hWnd, double ratio);
  void SetWndKeepVideoRatio(void* hWnd, bool keep);
  bool ShowWndPicture(void* hWnd, const QString& file);
  void UpdateWnd(void* hWnd);
  void ResetWnd(void* hWnd);

  // --- whole grid ---
  void SetProportionEnabled(bool on);
  void SetColorValue(int brightness, int contrast, int saturation, int hue);
  void SetFunctionHidden(bool hide);

 public slots:
  // Shows nNum windows on page 0 (0..64), making windows as needed.
  void SetShowWndNum(int nNum);
  // Activates the window at a display index, silently.
  void SetActiveWnd(int index);
  // Activates a window by handle; notifies only when bSend.
  void SetActiveWnd(void* hWnd, bool bSend = false);
  // Activates the next shown window (wrapping), with notification; nothing
  // while one window is enlarged.
  void ActiveNext(bool bActive = true);

  void onRealResolutionChanged(int index, int width, int height);
  void onChangeVideoProportion(int index, bool keep);

  void slot_setActiveWnd(void* hWnd);
  void slot_OnRightMouseClick(void* hWnd);
  void slot_OnWndBtnClicked(void* hWnd, Btn_Type_EX type);
  void slot_OnWndBtnClicked(Btn_Type_EX type);
  void slot_dbWndClick(void* hWnd);
  void slot_SliderMoved(int value);
  void slot_OnChangeProtortion(void* hWnd, int choice);
  void slot_ColorBtnClicked();
  void slot_PtzBtnClicked();
  void slot_OnChangeFishMode(void* hWnd, int mode);
  void slot_OnOpenVideoByDrag(void* hWnd, long devId, int channel);
  void slot_OnChangeVideoByDrag(void* hWnd, int srcWndNo);
  void slot_OnStartDragFrame(void* hWnd);
  void moveAnyBar();
  void setWndFloating(void* hWnd, bool floating);

 signals:
  void sig_activeWnd(void* hWnd);
  void activeWnd(int index);
  void soundWndChanged(void* previous, void* current);
  void sig_OnRightMouseClick(void* hWnd);
  void wndBtnClicked(void* hWnd, Btn_Type_EX type);
  void sig_SliderMoved(void* hWnd, int value);
  void sig_SendPtzCommand(void* hWnd, int command, int type);
  void sig_RectanglePoint(void* hWnd, QPoint start, QPoint current);
  void sig_SelectRegion(void* hWnd, QPoint start, QPoint end, int width, int height);
  void colorChanged(int brightness, int contrast, int saturation, int hue);
  void colorDefault(int brightness, int contrast, int saturation, int hue);
  void defaultColor();
  void sig_onPtzClicked();
  void sig_onSetRender(int wndNo, bool on);
  void showPtzWidget(bool show);
  void sig_ChangeFishMode(void* hWnd, int mode);
  void sig_DoubleClickChangedStreamType(void* hWnd, int mode);
  void sig_DoubleClickChangedWndType(void* hWnd, int mode);
  void sig_onOpenVideoByDrag(void* hWnd, long devId, int channel);
  void sig_on_ChangeWndByDrag(void* hWnd, int srcWndNo);
  void sig_onDragFrameStart(void* hWnd);
  void hideFunction(bool hide);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  CVideoWidget* createWindow(QWidget* page);
  void connectWindow(CVideoWidget* window);
  CVideoWidget* windowAt(int index) const { return m_wndList.value(index); }

  int m_createdCount = 0;
  void* m_activeWnd = nullptr;
  int m_shownCount = 0;
  int m_wndKind = 0;
  int m_maxWnd = 0;
  int m_toolStyle = 0;
  int m_pageCount = 0;
  int m_pagesShown = 0;
  int m_currentPage = 0;
  int m_placedCount = 0;
  bool m_keepProportion = false;
  QList<CVideoWindow*> m_pages;
  QMap<void*, CVideoWidget*> m_wndMap;
  QList<CVideoWidget*> m_wndList;
  QList<CVideoWidget*> m_freeList;
  QWidget* m_eventOwner = nullptr;
  ScaledBackground m_background;
  QStackedWidget* m_stack = nullptr;
  CColorControlWidget* m_colorDialog = nullptr;
};
