// The tables a store expects in its file, and the check that a file holds
// them before the store uses it.
//
// A missing table is created. A file that is not a database (or cannot be
// read) or whose table has other columns than the store's (a file of another
// program or of an older layout) is reported to the program as event (7, 0)
// and to the error log, and the store is turned away from it: nothing is
// ever written into such a file, so whatever it holds stays for the user to
// rescue.
//
// Threads: prepare() runs on the thread that (re)opens the store, before the
// store's first statement against the new file.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class SqliteStore;

struct StoreTable {
  QString name;
  QString createSql;
  QStringList columns;  // every column, any order
};

class StoreSchema {
 public:
  // True when the file holds (or now holds) every table with exactly its
  // columns; then runs each of extraSql (indexes), whose failure is only
  // logged. False when the store was refused its file.
  static bool prepare(SqliteStore& store, const QString& storeName, const std::vector<StoreTable>& tables,
                      const QStringList& extraSql = {});
};
