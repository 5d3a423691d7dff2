#include "widgets/tables/CItemProcessbarDelegate.h"

#include <QPainter>
#include <algorithm>

namespace {
const QColor kSelectedBack(203, 218, 235);
const QColor kProgressColour(76, 185, 90);
const QColor kFailedColour(225, 70, 70);
constexpr int kShowPercentAbove = 10;  // tenths of a percent: a percentage shows above 1 %

double fractionOf(int progress) {
  if (progress == CItemProcessbarDelegate::kFailed) return 1.0;
  return std::clamp(progress, 0, CItemProcessbarDelegate::kFull) / double(CItemProcessbarDelegate::kFull);
}
}  // namespace

CItemProcessbarDelegate::CItemProcessbarDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QString CItemProcessbarDelegate::cellText(const QString& text, int progress) {
  if (progress == kFailed || std::min(progress, kFull) <= kShowPercentAbove) return text;
  return text + QStringLiteral("(%1%)").arg(std::min(progress, kFull) / 10);
}

void CItemProcessbarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  const QRect cell = option.rect;
  painter->fillRect(cell, (option.state & QStyle::State_Selected) ? kSelectedBack : QColor(Qt::white));
  const int progress = index.data(Qt::UserRole).toInt();

  painter->save();
  painter->setPen(Qt::NoPen);
  painter->setBrush(progress == kFailed ? kFailedColour : kProgressColour);
  painter->drawRect(QRect(cell.left(), cell.top(), int(cell.width() * fractionOf(progress)), cell.height()));
  painter->setPen(Qt::black);
  painter->setFont(option.font);
  painter->drawText(cell, Qt::AlignCenter, cellText(index.data(Qt::EditRole).toString(), progress));
  painter->restore();
}

QSize CItemProcessbarDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return option.rect.size();
}
