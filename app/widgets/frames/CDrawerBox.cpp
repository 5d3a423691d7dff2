/*
 * Stacks headers and their pages in one vertical layout and opens pages by hiding and showing
 * them. A header's pressed signal leads to setCurrentItem, which finds the item's position, looks
 * up its page and either toggles it or swaps it with the open one. Items and pages are matched by
 * position, so the order of m_items must not change after adding.
 */
#include "widgets/frames/CDrawerBox.h"

#include <QVBoxLayout>

#include "widgets/frames/CDrawerBoxItem.h"

namespace {
constexpr QSize kSizeHint{200, 200};
}  // namespace

CDrawerBox::CDrawerBox(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("CDrawerBox"));
  m_layout = new QVBoxLayout(this);
  m_layout->setAlignment(Qt::AlignTop);
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(0);
}

CDrawerBoxItem* CDrawerBox::addItem(const QString& title, QWidget* page) {
  auto* item = new CDrawerBoxItem(title, page);
  addPage(item, page);
  return item;
}

void CDrawerBox::addItem(CDrawerBoxItem* item) {
  // The page is the widget already linked to the item; a null item is ignored.
  if (item) addPage(item, item->linkedWidget());
}

void CDrawerBox::addPage(CDrawerBoxItem* item, QWidget* page) {
  item->setAlignment(m_itemAlignment);
  m_layout->addWidget(item);
  m_items.append(item);
  if (page) {
    // The item is appended first, so the third item stores its page under key 3. An item without a
    // page leaves its key unused, and later keys still match.
    m_pages.insert(int(m_items.size()), page);
    page->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_layout->addWidget(page);
    page->hide();
  }
  // setCurrentItem is overloaded, so the item version must be named explicitly.
  connect(item, &CDrawerBoxItem::pressed, this, qOverload<CDrawerBoxItem*>(&CDrawerBox::setCurrentItem));
}

int CDrawerBox::currentIndex() const { return m_currentItem ? int(m_items.indexOf(m_currentItem)) : -1; }

void CDrawerBox::setLayoutAlignment(Qt::Alignment alignment) { m_layout->setAlignment(alignment); }

void CDrawerBox::setSizeConstraint(QLayout::SizeConstraint constraint) {
  m_layout->setSizeConstraint(constraint);
}

QSize CDrawerBox::sizeHint() const { return kSizeHint; }

void CDrawerBox::setCurrentItem(CDrawerBoxItem* item) {
  const int position = int(m_items.indexOf(item));
  // Null and items that were never added end here.
  if (position < 0) return;
  QWidget* page = m_pages.value(position + 1);
  // Multi-expand mode neither emits the signals nor touches the current item, so currentIndex()
  // does not follow these toggles.
  if (m_multiExpand) {
    item->setChecked(!item->isChecked());
    if (page) page->setVisible(item->isChecked());
    return;
  }
  // Emitted before the swap, so receivers get the item being left: null and -1 on the first
  // opening.
  emit currentItemChanging(m_currentItem);
  emit currentItemChanging(currentIndex());
  // The old page closes before the new one opens. Pressing the current header again hides and
  // reshows the same page; in the reverse order it would end up hidden.
  if (m_currentItem) m_currentItem->setChecked(false);
  if (m_currentPage) m_currentPage->hide();
  m_currentItem = item;
  m_currentPage = page;
  item->setChecked(true);
  if (page) page->show();
  emit currentItemChanged(item);
  emit currentItemChanged(position);
}

void CDrawerBox::setCurrentItem(int index) {
  if (index >= 0) {
    if (index < m_items.size()) setCurrentItem(m_items[index]);
    return;
  }
  // A negative index closes the open page; its header stays the current item.
  if (!m_multiExpand && m_currentItem) m_currentItem->setChecked(false);
}
