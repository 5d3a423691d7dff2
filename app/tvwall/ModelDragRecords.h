// The records of Qt's item drag ("application/x-qabstractitemmodeldatalist":
// per dragged index its row, column and map of role -> value), read from a
// drag that may come from any application: a stream that ends early, holds a
// value Qt cannot read or more than kMaxRecords records gives no records.
#pragma once

#include <QList>
#include <QMap>
#include <QVariant>

class QMimeData;

namespace ModelDragRecords {

// A tree drag carries one record per column of each row; more is not ours.
constexpr int kMaxRecords = 4096;

using Roles = QMap<int, QVariant>;

bool hasRecords(const QMimeData* data);
QList<Roles> decode(const QMimeData* data);
// The drag data of records, as an item view writes it (tests and the trees).
QByteArray encode(const QList<Roles>& records);

}  // namespace ModelDragRecords
