// An accordion: each item is a header bar (CDrawerBoxItem) followed by its
// page; pressing a header opens its page and, in the normal (exclusive) mode,
// closes the page that was open. In multi-expand mode headers toggle their
// pages independently. Positions in signals are 0-based, -1 for none.
// GUI thread only; the box owns its items and the pages given to it.
#pragma once

#include <QFrame>
#include <QLayout>
#include <QList>
#include <QMap>

class CDrawerBoxItem;
class QVBoxLayout;

class CDrawerBox : public QFrame {
  Q_OBJECT

 public:
  explicit CDrawerBox(QWidget* parent = nullptr);

  CDrawerBoxItem* addItem(const QString& title, QWidget* page);
  void addItem(CDrawerBoxItem* item);
  int currentIndex() const;
  CDrawerBoxItem* item(int index) const { return m_items.value(index); }
  int count() const { return int(m_items.size()); }
  void setMultiExpand(bool multiExpand) { m_multiExpand = multiExpand; }
  // For items added afterwards.
  void setItemAlignment(Qt::Alignment alignment) { m_itemAlignment = alignment; }
  void setLayoutAlignment(Qt::Alignment alignment);
  void setSizeConstraint(QLayout::SizeConstraint constraint);
  QSize sizeHint() const override;

 signals:
  void currentItemChanging(CDrawerBoxItem* item);
  void currentItemChanging(int index);
  void currentItemChanged(CDrawerBoxItem* item);
  void currentItemChanged(int index);

 public slots:
  virtual void setCurrentItem(int index);
  virtual void setCurrentItem(CDrawerBoxItem* item);

 private:
  void addPage(CDrawerBoxItem* item, QWidget* page);

  QVBoxLayout* m_layout;
  QList<CDrawerBoxItem*> m_items;
  QMap<int, QWidget*> m_pages;  // by the 1-based position of the item when it was added
  CDrawerBoxItem* m_currentItem = nullptr;
  QWidget* m_currentPage = nullptr;
  bool m_multiExpand = false;
  Qt::Alignment m_itemAlignment = Qt::AlignCenter;
};
