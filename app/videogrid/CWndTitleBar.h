// The title bar of a video window: one widget along the top of the cell that
// paints its background, the window's title, an info text and its picture
// buttons itself. A page of 64 windows shows, hides and repaints 64 bars at
// each switch; a label and a styled tool button per item made that cost grow
// with every item, a painted item costs a few drawing calls.
//
// A picture button is a QAction (object name, tool tip, checkable state,
// triggered), laid out as a spacer of the button's size in the bar's box
// layout, so a window kind can still put real widgets (boxes, tool buttons)
// between the painted items. A click on a button triggers its action;
// presses elsewhere fall through to the cell (activation, drags, double
// clicks).
//
// The title comes first: where the bar is too narrow for its buttons and a
// readable title (a page of 36 or 64 windows), buttons are left out, in the
// window kind's drop order, until the title has room for its kept end and a
// few characters of the rest; they come back when the bar widens. A title
// too wide for its place is cut in the middle, so both ends of a device name
// show (a recorder's number often stands at its end).
//
// Over one flat colour (setUnderlay: a playing cell's strip above its
// picture) the bar is opaque to Qt and shows a kept picture of itself, made
// again only when what it shows changes: a page of 64 windows shown again
// copies 64 small pictures instead of filling the strips beneath and
// blending 64 backgrounds, titles and buttons over them. GUI thread only.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QStaticText>
#include <QString>
#include <QWidget>

class QAction;
class QFontMetrics;
class QPainter;
class QHBoxLayout;

class CWndTitleBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kButtonSize = 18;
  // The title keeps clear of the window's border.
  static constexpr int kTitleIndent = 4;
  static constexpr int kInfoMinWidth = 20;
  static constexpr int kInfoMaxWidth = 150;
  // Characters of a cut title beside its kept end that the buttons make
  // room for: enough to tell names apart by their beginning and end.
  static constexpr int kMinHeadChars = 6;

  CWndTitleBar(QWidget* parent, int height);
  ~CWndTitleBar() override;

  QHBoxLayout* boxLayout() const { return m_layout; }
  void setBackground(const QColor& colour);
  QColor background() const { return m_background; }
  // The one colour the bar lies over, or an invalid colour when anything
  // else may lie beneath it (the bar is then drawn over it at every paint).
  void setUnderlay(const QColor& colour);
  QColor underlay() const { return m_underlay; }

  // keptTail: how many characters at the end always show (a live window's
  // "_CH05"); a title too wide for the bar elides before them.
  void setTitle(const QString& text, int keptTail = 0);
  QString title() const { return m_title; }
  // The title as drawn at the bar's present width.
  QString shownTitle();
  // The title as it is drawn in width pixels: cut before its kept end when
  // it is too wide (one with nothing kept is clipped, so whole).
  QString titleFitting(int width) const;
  // The title's tool tip (the title as last set by the host).
  void setTitleToolTip(const QString& text) { m_titleTip = text; }
  QString titleToolTip() const { return m_titleTip; }
  static QColor titleColour() { return Qt::white; }

  // Appends the info text's place to the layout; until then it is not shown.
  void addInfo();
  QString info() const { return m_info; }

  // Appends a picture button: normal picture, and the one shown while the
  // pointer is over it, it is held down or checked.
  QAction* addButton(const QString& objectName, const QString& tip, const QPixmap& normal,
                     const QPixmap& active, bool checkable);
  QList<QAction*> buttons() const;
  // The order in which buttons give way to the title, first to go first;
  // buttons not listed go after them, the last added first.
  void setDropOrder(const QList<QAction*>& order);
  // Whether a visible button is left out for the title's sake.
  bool isDropped(const QAction* button) const;
  // Where a button is drawn and takes clicks; empty for a hidden one.
  QRect buttonRect(const QAction* button) const;
  QRect titleRect() const;
  QRect infoRect() const;
  QAction* buttonAt(const QPoint& pos) const;
  QAction* hoveredButton() const { return m_hovered; }

 public slots:
  void setInfo(const QString& text);

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Place;
  struct Button {
    QAction* action = nullptr;
    Place* place = nullptr;
    QPixmap normal, active;
  };
  const Button* find(const QAction* action) const;
  void setHovered(QAction* button);
  void sizeInfo();
  // Fits the title to the title place's width (once per width or title).
  void layTitle();
  // text cut in the middle to the most characters that fit width.
  static QString elideMiddle(const QFontMetrics& metrics, const QString& text, int width);
  // Leaves out the buttons the title needs the room of, and lays the bar out
  // again when that changed.
  void fitButtons();
  // The title's least room: its kept end and kMinHeadChars of the rest.
  int titleMinimum() const;
  // titleMinimum as measured now, without the kept value.
  int measureTitleMinimum() const;
  // The title place's width with the items now in the layout.
  int titleRoom() const;
  QList<Button*> dropSequence();
  void drawText(QPainter& painter, const QRect& area, const QStaticText& text, const QColor& colour,
                int indent) const;
  bool isLit(const Button& button) const;
  // The underlay, background, title, info and buttons.
  void paintItems(QPainter& painter);
  // What the kept picture shows: made again when any of it changes.
  struct Look {
    QSize size;
    qreal pixelRatio = 0;
    QImage::Format format = QImage::Format_Invalid;
    QColor underlay, background, infoColour;
    QString title, info;
    QFont font;
    QList<QRect> buttons;  // the places of the buttons drawn
    quint64 lit = 0;       // which of them are drawn lit
    bool operator==(const Look&) const = default;
  };
  void lookNow(Look& look, QImage::Format format, qreal pixelRatio);
  // Makes m_kept again unless it shows what the bar shows now.
  void keepPicture(QImage::Format format, qreal pixelRatio);

  QHBoxLayout* m_layout = nullptr;
  Place* m_titlePlace = nullptr;
  Place* m_infoPlace = nullptr;
  QList<Button> m_buttons;
  QList<QAction*> m_dropOrder;
  QColor m_background;
  QColor m_underlay;
  QImage m_kept;
  Look m_keptLook, m_lookNow;
  QString m_title, m_titleTip, m_info;
  // Laid out once per change, not at every paint: a page of 64 windows
  // repaints every title when it is shown again.
  QStaticText m_titleText, m_infoText;
  int m_keptTail = 0;
  int m_titleWidth = -1;  // the width m_titleText was fitted to
  // titleMinimum() for this title and font: a split change asks each of 64
  // bars for it, and measuring the texts again was 4 % of the change.
  mutable int m_titleMinimum = -1;
  QAction* m_hovered = nullptr;
  QAction* m_pressed = nullptr;
};
