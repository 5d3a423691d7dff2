#include "store/StoreSchema.h"

#include <QSet>

#include "store/SqliteStore.h"
#include "store/StoreLog.h"

namespace {
// Column of a "PRAGMA table_info" row that holds the column's name.
constexpr int kTableInfoName = 1;

QSet<QString> lowerSet(const QStringList& names) {
  QSet<QString> set;
  for (const QString& n : names) set.insert(n.toLower());
  return set;
}

bool refuse(SqliteStore& store, const QString& text) {
  storeErrorLog(text);
  store.refuse(text, true);
  return false;
}
}  // namespace

bool StoreSchema::prepare(SqliteStore& store, const QString& storeName, const std::vector<StoreTable>& tables,
                          const QStringList& extraSql) {
  const QString file = store.filePath();
  if (!store.open()) return false;  // reported by the store
  SqliteStore::Rows rows;
  if (!store.select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), {}, rows)) {
    return refuse(store, QStringLiteral("database %1 cannot be read and is left as it is (%2): %3")
                             .arg(storeName, file, store.lastError()));
  }
  QSet<QString> present;
  for (const QVariantList& row : rows) present.insert(row.value(0).toString().toLower());

  // Every table the file has is checked before anything is created, so a
  // foreign file gets nothing added.
  for (const StoreTable& table : tables) {
    if (!present.contains(table.name.toLower())) continue;
    // The table name is one of the store's own constants.
    SqliteStore::Rows columns;
    if (!store.select(QStringLiteral("PRAGMA table_info(%1)").arg(table.name), {}, columns))
      return refuse(store, QStringLiteral("database %1: table %2 cannot be read (%3): %4")
                               .arg(storeName, table.name, file, store.lastError()));
    QStringList found;
    for (const QVariantList& c : columns) found << c.value(kTableInfoName).toString();
    if (lowerSet(found) != lowerSet(table.columns)) {
      return refuse(store, QStringLiteral("database %1: table %2 of %3 has other columns than expected; "
                                          "the file is left as it is")
                               .arg(storeName, table.name, file));
    }
  }
  for (const StoreTable& table : tables) {
    if (present.contains(table.name.toLower())) continue;
    if (!store.execWrite(table.createSql))
      return refuse(store, QStringLiteral("database %1: table %2 cannot be created (%3): %4")
                               .arg(storeName, table.name, file, store.lastError()));
  }
  for (const QString& sql : extraSql) {
    if (!store.execWrite(sql))
      qCWarning(lcStore).noquote() << "StoreSchema:" << storeName << "index not made:" << store.lastError();
  }
  return true;
}
