#include "store/DeviceBackupFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <optional>

#include "store/SqliteStore.h"
#include "store/StoreLog.h"

namespace {
const QString kTable = QStringLiteral("Devices");
// The device table's columns; the only ones an import may name.
const QStringList kColumns = {QStringLiteral("ID"),          QStringLiteral("GroupID"),
                              QStringLiteral("Name"),        QStringLiteral("Address"),
                              QStringLiteral("Port"),        QStringLiteral("CloudID"),
                              QStringLiteral("MAC"),         QStringLiteral("UserName"),
                              QStringLiteral("Password"),    QStringLiteral("AnalogChan"),
                              QStringLiteral("DigitalChan"), QStringLiteral("AlarmChan"),
                              QStringLiteral("DeviceType"),  QStringLiteral("LoginType"),
                              QStringLiteral("Vendor"),      QStringLiteral("AlarmInputChan")};
// Longest line read: a device row is well under 2 KiB; a longer line is not
// one the export wrote and is skipped without being held in memory.
constexpr qint64 kMaxLineBytes = 64 * 1024;
// PRAGMA table_info: column name and declared type.
constexpr int kInfoName = 1;
constexpr int kInfoType = 2;

QString filePath(const QString& folder) {
  return folder + QLatin1Char('/') + QLatin1String(DeviceBackupFile::kFileName);
}

// Names the engine writes into a statement: letters, digits and "_" only.
bool plainIdentifier(const QString& name) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re.match(name).hasMatch();
}

enum class ColumnKind { Text, Blob, Number };

ColumnKind kindOf(const QString& declaredType) {
  const QString t = declaredType.toUpper();
  if (t.contains(QLatin1String("INT")) || t.contains(QLatin1String("REAL")) ||
      t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")) ||
      t.contains(QLatin1String("NUMERIC")) || t.contains(QLatin1String("DECIMAL")))
    return ColumnKind::Number;
  if (t.contains(QLatin1String("BLOB"))) return ColumnKind::Blob;
  return ColumnKind::Text;
}

QString valueText(const QVariant& v, ColumnKind kind) {
  switch (kind) {
    case ColumnKind::Text: {
      QString text = v.toString();
      return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    }
    case ColumnKind::Blob:
      return v.isNull() ? QStringLiteral("null")
                        : QStringLiteral("E'%1'").arg(QString::fromLatin1(v.toByteArray().toHex()));
    case ColumnKind::Number:
      // A null number would leave a gap that no import reads.
      return v.isNull() ? QStringLiteral("null") : v.toString();
  }
  return QString();
}

// The lines of one table, or none when it cannot be read.
QStringList tableLines(SqliteStore& store, const QString& table) {
  SqliteStore::Rows info;
  SqliteStore::Rows rows;
  if (!store.select(QStringLiteral("PRAGMA table_info(%1)").arg(table), {}, info) || info.isEmpty() ||
      !store.select(QStringLiteral("select * from %1").arg(table), {}, rows))
    return {};
  QStringList names;
  QList<ColumnKind> kinds;
  for (const QVariantList& column : info) {
    names << column.value(kInfoName).toString();
    kinds << kindOf(column.value(kInfoType).toString());
  }
  const QString head = QStringLiteral("insert into %1(%2) values(").arg(table, names.join(QLatin1Char(',')));
  QStringList lines;
  for (const QVariantList& row : rows) {
    QStringList values;
    for (qsizetype i = 0; i < kinds.size(); ++i) values << valueText(row.value(i), kinds.at(i));
    lines << head + values.join(QLatin1Char(',')) + QStringLiteral(");");
  }
  return lines;
}

// ---- Reading a line ----------------------------------------------------------

struct Statement {
  QString table;
  QStringList columns;
  QVariantList values;
};

// One value of a value list at pos; pos moves past it. nullopt when none of
// the accepted forms starts there.
std::optional<QVariant> readValue(const QString& s, qsizetype& pos) {
  static const QRegularExpression number(QStringLiteral("\\G-?[0-9]+"));
  static const QRegularExpression hex(QStringLiteral("\\GE'([0-9a-f]+)'"));
  if (pos >= s.size()) return std::nullopt;
  if (s.at(pos) == QLatin1Char('\'')) {
    QString text;
    for (qsizetype i = pos + 1; i < s.size(); ++i) {
      if (s.at(i) != QLatin1Char('\'')) {
        text += s.at(i);
      } else if (i + 1 < s.size() && s.at(i + 1) == QLatin1Char('\'')) {
        text += QLatin1Char('\'');
        ++i;
      } else {
        pos = i + 1;
        return QVariant(text);
      }
    }
    return std::nullopt;  // unterminated
  }
  if (s.mid(pos, 4) == QLatin1String("null")) {
    pos += 4;
    return QVariant();
  }
  if (const auto m =
          hex.match(s, pos, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
      m.hasMatch()) {
    const QString digits = m.captured(1);
    if (digits.size() % 2 != 0) return std::nullopt;
    pos += m.capturedLength();
    return QVariant(QByteArray::fromHex(digits.toLatin1()));
  }
  if (const auto m = number.match(s, pos, QRegularExpression::NormalMatch,
                                  QRegularExpression::AnchorAtOffsetMatchOption);
      m.hasMatch()) {
    bool ok = false;
    const qlonglong n = m.captured(0).toLongLong(&ok);
    if (!ok) return std::nullopt;
    pos += m.capturedLength();
    return QVariant(n);
  }
  return std::nullopt;
}

std::optional<QVariantList> readValues(const QString& list) {
  QVariantList values;
  qsizetype pos = 0;
  while (true) {
    const std::optional<QVariant> v = readValue(list, pos);
    if (!v) return std::nullopt;
    values << *v;
    if (pos == list.size()) return values;
    if (list.at(pos) != QLatin1Char(',')) return std::nullopt;
    ++pos;
  }
}

// The statement of a line of the export's shape, with the table and columns
// as written; nullopt for anything else.
std::optional<Statement> readLine(QString line) {
  static const QRegularExpression shape(
      QStringLiteral("^insert into ([A-Za-z_][A-Za-z0-9_]*)\\(([A-Za-z0-9_,]+)\\) values\\((.*)\\);$"));
  if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  const QRegularExpressionMatch m = shape.match(line);
  if (!m.hasMatch()) return std::nullopt;
  Statement st;
  st.table = m.captured(1);
  st.columns = m.captured(2).split(QLatin1Char(','));
  const std::optional<QVariantList> values = readValues(m.captured(3));
  if (!values || values->size() != st.columns.size()) return std::nullopt;
  st.values = *values;
  return st;
}

// The statement to run for a line, built from the engine's own names;
// nullopt when the line names another table, an unknown column or one twice.
std::optional<QString> safeInsert(const Statement& st) {
  if (st.table != kTable) return std::nullopt;
  QStringList columns;
  for (const QString& c : st.columns) {
    const qsizetype known = kColumns.indexOf(c);
    if (known < 0 || columns.contains(kColumns.at(known))) return std::nullopt;
    columns << kColumns.at(known);
  }
  QStringList marks;
  for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
  return QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
      .arg(kTable, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}
// The next line without its end; nullopt (the line consumed) when it is longer
// than kMaxLineBytes.
std::optional<QByteArray> nextLine(QFile& file) {
  QByteArray line = file.readLine(kMaxLineBytes + 1);
  if (line.endsWith('\n')) {
    line.chop(1);
    return line;
  }
  if (line.size() <= kMaxLineBytes) return line;  // the last line, without an end
  while (!file.atEnd() && !file.readLine(kMaxLineBytes + 1).endsWith('\n')) {}
  return std::nullopt;
}
}  // namespace

int DeviceBackupFile::write(SqliteStore& store, const QString& folder) {
  QStringList lines;
  if (!store.filePath().isEmpty()) {
    SqliteStore::Rows tables;
    store.select(QStringLiteral("select name from sqlite_master where type = 'table' order by rowid"), {},
                 tables);
    for (const QVariantList& t : tables) {
      const QString name = t.value(0).toString();
      if (name.startsWith(kTable) && plainIdentifier(name)) lines << tableLines(store, name);
    }
  }
  QSaveFile file(filePath(folder));
  if (!file.open(QIODevice::WriteOnly)) return kFailed;
  for (const QString& line : lines) file.write(line.toUtf8() + '\n');
  if (!file.commit()) {
    storeErrorLog(QStringLiteral("device list backup: %1 could not be written").arg(filePath(folder)));
    return kFailed;
  }
  return 0;
}

DeviceBackupFile::ImportResult DeviceBackupFile::read(SqliteStore& store, const QString& folder) {
  ImportResult r;
  QFile file(filePath(folder));
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) return r;
  r.result = 0;
  if (store.filePath().isEmpty()) return r;  // a cloud account keeps no file
  while (!file.atEnd()) {
    const std::optional<QByteArray> bytes = nextLine(file);
    if (bytes && bytes->trimmed().isEmpty()) continue;  // blank lines are not statements
    const std::optional<Statement> st = bytes ? readLine(QString::fromUtf8(*bytes)) : std::nullopt;
    const std::optional<QString> sql = st ? safeInsert(*st) : std::nullopt;
    if (sql && store.execWrite(*sql, st->values)) {
      ++r.inserted;
    } else {
      ++r.skipped;
    }
  }
  if (r.skipped > 0) {
    storeErrorLog(QStringLiteral("device list import: %1 lines skipped, %2 devices added")
                      .arg(r.skipped)
                      .arg(r.inserted));
  }
  return r;
}
