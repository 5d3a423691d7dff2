// The window of the video grid: a thin frame around one cell (QSubWidget),
// a title on the cell's painted bar, a one-pixel border in the skin's active
// or inactive colour, and signals that carry the window's handle (the cell
// surface's IVideoSurface*, fixed for the window's life). Every window kind
// derives from it; its virtual operations, added after QFrame's in one fixed
// order, are where a kind adds its own buttons and boxes.
//
// The grid connects the window's signals (and the cell's rectangle signals)
// to its own slots when it makes the window. GUI thread only.
#pragma once

#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QString>

#include "CWndTitleBar.h"
#include "VideoGridTypes.h"

class QHBoxLayout;
class QSubWidget;
class QToolButton;
class QVBoxLayout;

class CVideoWidget : public QFrame {
  Q_OBJECT

 public:
  // grid: the parent; toolStyle above 5 makes the title bar half transparent;
  // kind: the grid's VideoWndKind, kept in the cell.
  CVideoWidget(QWidget* grid, int index, int toolStyle, int kind);
  ~CVideoWidget() override;

  // --- virtual operations, in this order ---
  virtual void OnActive(bool bActive, bool bShow);
  virtual void SetDropEnabled(bool on);
  virtual void SetEventOwner(QObject* owner);
  virtual void SetFishMode(bool enable, int fishType);
  virtual void SetProportionIndex(int index);
  // keptTail: characters at the end that always show (CWndTitleBar).
  virtual void SetTitle(const QString& text, int keptTail = 0);

  // --- what the grid reads and sets ---
  void* handle() const { return m_handle; }
  int index() const { return m_index; }
  bool isActive() const { return m_active; }
  bool soundOn() const { return m_soundOn; }
  void setSoundOn(bool on) { m_soundOn = on; }
  int channel() const { return m_channel; }
  void setChannel(int packed) { m_channel = packed; }
  bool isPlaying() const;
  bool isZoomOn() const;
  bool isFloating() const;
  int kind() const;
  QRect GetVideoRect(QPoint& globalTopLeft) const;
  void SetWndStatus(int status);
  void SetKeepProportion(bool on);
  void SetDisplayRatio(double ratio);
  void SetVideoRatio(double ratio);
  void SetFollowVideoRatio(bool on);
  void SetMouseMode(int mode);
  void UpdateCell();

  QSubWidget* cell() const { return m_cell; }
  CWndTitleBar* bar() const { return m_bar; }
  QString title() const;
  // Tool styles above 5: the bar lets the picture show through at half strength.
  bool barTranslucent() const { return m_barTranslucent; }

 signals:
  void hideFunction(bool hide);
  void sig_colorBtnClicked();
  void sig_ptzBtnClicked();
  void sig_activWnd(void* hWnd);
  void sig_OnMouseRightBtnClick(void* hWnd);
  void sig_OnBtnClick(void* hWnd, Btn_Type_EX type);
  void sig_dbWndclick(void* hWnd);
  void sig_setBtnCheck(Btn_Type_EX type, bool check);
  void sig_resetWnd();
  void sig_wndMesInfo(WndMessage_type type, int nParam1, QString strParam2);
  void sig_sendPtzCommand(void* hWnd, int nCommand, int nType);
  void sig_RectanglePoint(void* hWnd, QPoint start, QPoint cur);
  void sig_ChangeProtortion(void* hWnd, int choice);
  void floatingChanged(void* hWnd, bool floating);
  void sig_ChangeFishMode(void* hWnd, int mode);
  void sig_openVideoByDrag(void* hWnd, long lDevID, int nChannel);
  void sig_changeWndByDrag(void* hWnd, int nSrcWndNo);
  void sig_startDragFrame(void* hWnd);

 public slots:
  // Virtual slots 7-9 (after the operations above).
  virtual void slot_setBtnCheck(Btn_Type_EX type, bool check);
  virtual void slot_resetWnd();
  virtual void slot_wndMesInfo(WndMessage_type type, int nParam1, QString strParam2);

  void setSubFloating(bool floating);
  void slot_onMousePress(QSubWidget* cell);
  void slot_OnMouseRightClick();
  void slot_dbVideoWidget();
  void slot_sendPtzCommand(int nCommand, int nType);
  void slot_RectanglePoint(QPoint start, QPoint cur);
  void slot_OnFloatingChanged(bool floating);
  void slot_OnChangeProtortion(int choice);
  void slot_OnChangeFishMode(int mode);
  void slot_OnOpenVideoByDrag(long lDevID, int nChannel);
  void slot_OnChangeWndByDrag(int nSrcWndNo);
  void slot_OnStartDrag();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  // The bar's box layout, for widgets a kind puts between the painted items.
  QHBoxLayout* barLayout() const;
  // A button of the title bar (at most 18 x 18, focus by tab only), not yet laid out.
  QToolButton* makeBarButton(const QString& objectName, const QString& tip);
  // Appends the bar's info text (what the cell's sig_setText carries).
  void addInfo();
  // A title-bar button was pressed: the window activates, then reports it.
  void activateAndReport(Btn_Type_EX type);
  void setSilentProportion(bool on) { m_silentProportion = on; }
  // The base's show handling: the cell goes back into the window unless it floats.
  void dockCell();

 private:
  QSubWidget* m_cell = nullptr;
  QVBoxLayout* m_mainLayout = nullptr;
  QVBoxLayout* m_cellLayout = nullptr;
  CWndTitleBar* m_bar = nullptr;
  int m_index = 0;
  bool m_active = false;
  bool m_soundOn = false;
  void* m_handle = nullptr;
  bool m_silentProportion = false;
  int m_channel = 0;
  bool m_barTranslucent = false;
};
