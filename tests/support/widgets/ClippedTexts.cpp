/*
 * Each finder compares the width a widget or cell has with the width its size hint asks for, and
 * joins the misfits with "; " into one string. A test can therefore compare the result with "" and
 * read in the failure what was cut. Widgets that are not visible are skipped, so the root has to
 * be shown first, or the result is empty whatever the layout.
 */
#include "ClippedTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QHeaderView>
#include <QStringList>

#include "widgets/buttons/ButtonTextFit.h"

namespace widgettest {

std::string clippedTexts(const QWidget& root) {
  QStringList clipped;
  for (const QAbstractButton* button : root.findChildren<QAbstractButton*>())
    if (button->isVisible() && !ButtonTextFit::textFits(button))
      clipped << QStringLiteral("%1 \"%2\" (%3 < %4)")
                     .arg(button->objectName(), button->text())
                     .arg(button->width())
                     .arg(button->sizeHint().width());
  for (const QHeaderView* header : root.findChildren<QHeaderView*>()) {
    if (!header->isVisible() || header->orientation() != Qt::Horizontal || !header->model()) continue;
    for (int column = 0; column < header->count(); ++column) {
      const QString title = header->model()->headerData(column, Qt::Horizontal).toString();
      // A width equal to the hint counts as whole; a column 60 wide that needs 80 is listed as (60
      // < 80).
      if (header->isSectionHidden(column) || title.isEmpty() ||
          header->sectionSize(column) >= header->sectionSizeHint(column))
        continue;
      // Named after the view that holds the header, which is what a reader can find in the page.
      clipped << QStringLiteral("%1 column \"%2\" (%3 < %4)")
                     .arg(header->parentWidget()->objectName(), title)
                     .arg(header->sectionSize(column))
                     .arg(header->sectionSizeHint(column));
    }
  }
  return clipped.join(QStringLiteral("; ")).toStdString();
}

std::string clippedFields(const QWidget& root) {
  QStringList clipped;
  // The size hint allows for the field's range of values, so a field may be listed though its
  // present text fits.
  for (const QAbstractSpinBox* field : root.findChildren<QAbstractSpinBox*>())
    if (field->isVisible() && field->width() < field->sizeHint().width())
      clipped << QStringLiteral("%1 \"%2\" (%3 < %4)")
                     .arg(field->objectName(), field->text())
                     .arg(field->width())
                     .arg(field->sizeHint().width());
  return clipped.join(QStringLiteral("; ")).toStdString();
}

std::string clippedCells(const QAbstractItemView& view) {
  QStringList clipped;
  const QAbstractItemModel* model = view.model();
  if (!model) return {};
  // Top-level rows only; children in a tree model are not visited.
  for (int row = 0; row < model->rowCount(); ++row) {
    for (int column = 0; column < model->columnCount(); ++column) {
      const QModelIndex index = model->index(row, column);
      const QString text = index.data().toString();
      const int width = view.visualRect(index).width();
      // Hidden rows and columns have an empty rectangle, hence the width check.
      if (text.isEmpty() || width <= 0 || view.sizeHintForIndex(index).width() <= width) continue;
      // The tool tip must equal the cell's text exactly; one that merely contains it does not
      // excuse the cut.
      if (index.data(Qt::ToolTipRole).toString() == text) continue;
      clipped << QStringLiteral("%1 (%2, %3) \"%4\" (%5 < %6)")
                     .arg(view.objectName())
                     .arg(row)
                     .arg(column)
                     .arg(text)
                     .arg(width)
                     .arg(view.sizeHintForIndex(index).width());
    }
  }
  return clipped.join(QStringLiteral("; ")).toStdString();
}

}  // namespace widgettest
