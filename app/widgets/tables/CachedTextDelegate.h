// Paints a text cell as the style does (background, selection, focus; the
// text wrapped at word boundaries where the view wraps, as many whole lines
// as the cell holds, the last one elided when text is left over, aligned as
// the model says), with the text's layout made once and kept: a table of
// many rows lays out and shapes the same texts again on every paint
// otherwise, which was most of a log page's paint. Keeps the layouts of the
// texts lately painted, by text, place, font and options. GUI thread only.
#pragma once

#include <QCache>
#include <QFont>
#include <QPointF>
#include <QSize>
#include <QStaticText>
#include <QString>
#include <QStyledItemDelegate>
#include <vector>

class CachedTextDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // Enough for several pages of a log table's cells.
  static constexpr int kLayoutsKept = 4096;

  explicit CachedTextDelegate(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Layouts made since the delegate was built (a text painted again reuses its own).
  int layoutsMade() const { return m_made; }

 private:
  struct Key {
    QString text;
    QSize place;
    QFont font;
    int alignment;
    bool wrap;
    int elide;
    bool operator==(const Key& o) const {
      return place == o.place && alignment == o.alignment && wrap == o.wrap && elide == o.elide &&
             text == o.text && font == o.font;
    }
  };
  friend size_t qHash(const Key& k, size_t seed) {
    return qHashMulti(seed, k.text, k.place.width(), k.place.height(), k.font, k.alignment, k.wrap, k.elide);
  }
  // The lines of a cell's text, each where it goes from the place's corner.
  struct Lines {
    std::vector<std::pair<QPointF, QStaticText>> lines;
  };

  const Lines& layoutOf(const Key& key) const;

  mutable QCache<Key, Lines> m_layouts{kLayoutsKept};
  mutable int m_made = 0;
};
