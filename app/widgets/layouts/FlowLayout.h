// A layout that places its items left to right at their preferred sizes and
// starts a new line when the next item would cross the right edge, like words
// in a paragraph; its height follows its width. A negative spacing (or margin)
// takes the surroundings' default. The layout owns its items.
#pragma once

#include <QLayout>
#include <QList>
#include <QStyle>

class FlowLayout : public QLayout {
 public:
  explicit FlowLayout(QWidget* parent, int margin = -1, int hSpacing = -1, int vSpacing = -1);
  explicit FlowLayout(int margin = -1, int hSpacing = -1, int vSpacing = -1);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int horizontalSpacing() const;
  int verticalSpacing() const;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  int count() const override { return int(m_items.size()); }
  QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;
  QSize sizeHint() const override { return minimumSize(); }
  QLayoutItem* takeAt(int index) override;

 private:
  int doLayout(const QRect& rect, bool testOnly) const;
  int smartSpacing(QStyle::PixelMetric metric) const;

  QList<QLayoutItem*> m_items;
  int m_hSpace;
  int m_vSpace;
};
