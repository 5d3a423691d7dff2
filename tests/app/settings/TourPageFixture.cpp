/*
 * Reads the group names off the page's model: the children of its first top-level item, which must
 * exist, in row order.
 */
#include "TourPageFixture.h"

#include <QStandardItemModel>

#include "settings/tours/CTourInfoList.h"

namespace settingstest {

QStringList TourPageTest::treeNames(const CTourInfoList& page) {
  QStringList names;
  QStandardItem* top = page.model()->item(0);
  for (int row = 0; row < top->rowCount(); ++row) names << top->child(row)->text();
  return names;
}

}  // namespace settingstest
