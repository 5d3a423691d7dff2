// The time panel of the time-mode record panel: the ruler on a 40-pixel
// strip at the top and below it a two-column list of rows (label, strip).
// Its event filter, on the ruler and every strip, turns a drag into
// moveBy, a wheel turn into a zoom and a click (less than 5 pixels of net
// movement between press and release, on a strip) into currentTimeChanged,
// and it paints a dashed hover line with the time under the pointer over
// the rows (on a see-through layer above them), repainting only where that
// line and time were and are.
// GUI thread only.
#pragma once

#include <QFrame>
#include <QList>
#include <QPointF>
#include <QStringList>

#include "CTimePanelItem.h"

class CTimeAxle;
class QTreeWidget;
class QTreeWidgetItem;

class CTimePanel : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kRulerHeight = 40;
  static constexpr int kLabelWidth = 190;
  static constexpr int kInitialRows = 4;
  // Net pointer movement below which a press and release is a click.
  static constexpr double kClickSlop = 5;
  // Where the hover time is written, from the pointer's x on a strip.
  static constexpr int kHoverTextOffset = 127;

  explicit CTimePanel(QWidget* parent = nullptr);

  CTimeAxle* ruler() const { return m_ruler; }
  QTreeWidget* tree() const { return m_tree; }
  CTimePanelItem* strip(int row) const { return m_rows.value(row); }
  QString rowText(int row) const;
  QString hoverText() const { return m_hover; }
  void addRow(const QString& name);
  void addRows(int n);
  void setRowText(int row, const QString& text);
  void setDate(const QDate& date);
  int rowCount() const { return int(m_rows.size()); }

 signals:
  void currentTimeChanged(int row, QDateTime time);
  void currentRowChanged(int row);

 public slots:
  void clear(int index = -1);
  void addTime(int nIndex, QDateTime nStart, QDateTime nEnd, QColor color);
  void clearHighlight(int index = -1);
  void addHighlight(int nIndex, QDateTime nStart, QDateTime nEnd);
  void setCurrentTime(int nIndex, QDateTime nTime);
  void setCurrentRow(int row);

 protected slots:
  void onCurrentChuanged(QTreeWidgetItem* item);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool valid(int row) const { return row >= 0 && row < m_rows.size(); }
  // What the hover line and its time cover, in the panel.
  QRect hoverArea() const;
  void paintHover();

  CTimeAxle* m_ruler;
  QTreeWidget* m_tree;
  // Covers the panel above the ruler and the rows; the hover line and its
  // time are drawn on it, so the strips never paint over them.
  QWidget* m_hoverLayer;
  QList<CTimePanelItem*> m_rows;
  QStringList m_baseNames;
  QPointF m_last;
  QPointF m_current;
  double m_drag = 0;
  QString m_hover;
  bool m_inside = false;
};
