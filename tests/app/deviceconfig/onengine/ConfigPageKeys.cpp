/*
 * Flattens the page table into a map from key to row kind: a page or tab that holds tabs gets no
 * key itself, only its tabs do, and pageKey spells each path.
 */
#include "ConfigPageKeys.h"

#include "framework/CConfigTabContainer.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"

namespace configtest {

QString pageKey(int functionId, const QVector<int>& tabs) {
  QString key = QString::number(functionId);
  for (int tab : tabs) key += QLatin1Char('/') + QString::number(tab);
  return key;
}

QMap<QString, ConfigPageRow::Kind> everyPageAndTab(CDeviceConfigWidget& dialog) {
  QMap<QString, ConfigPageRow::Kind> all;
  for (const ConfigPageRow& row : ConfigPageTable::instance().rows()) {
    if (row.functionId < 0 || row.functionId == ConfigFunctionId::TestContainer) continue;
    // A null page fails the cast too, so its row is still listed, as a plain page.
    auto* container = qobject_cast<CConfigTabContainer*>(dialog.page(row.functionId));
    if (!container) {
      all.insert(pageKey(row.functionId), row.kind);
      continue;
    }
    for (int i = 0; i < container->tabCount(); ++i) {
      auto* inner = qobject_cast<CConfigTabContainer*>(container->tab(i));
      if (!inner) {
        all.insert(pageKey(row.functionId, {i}), container->tabRow(i)->kind);
        continue;
      }
      // The walk ends at this level: a container among these tabs would get one key and its own
      // tabs none.
      for (int j = 0; j < inner->tabCount(); ++j)
        all.insert(pageKey(row.functionId, {i, j}), inner->tabRow(j)->kind);
    }
  }
  return all;
}

}  // namespace configtest
