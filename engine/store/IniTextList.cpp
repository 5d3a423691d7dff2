#include "store/IniTextList.h"

namespace {
// What Qt's INI format writes for an empty list.
const QLatin1String kEmptyList("@Invalid()");

bool needsQuotes(const QString& entry) {
  if (entry.isEmpty()) return false;
  if (entry.front().isSpace() || entry.back().isSpace()) return true;
  return entry.contains(QLatin1Char(',')) || entry.contains(QLatin1Char('"')) ||
         entry.contains(QLatin1Char('\\')) || entry.startsWith(QLatin1Char('@'));
}
}  // namespace

namespace IniTextList {

QStringList split(const QString& value) {
  QStringList entries;
  const QString text = value.trimmed();
  if (text.isEmpty() || text == kEmptyList) return entries;
  QString current;
  bool quoted = false;
  bool wasQuoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (quoted) {
      if (c == QLatin1Char('\\') && i + 1 < text.size()) {
        current += text.at(++i);
      } else if (c == QLatin1Char('"')) {
        quoted = false;
      } else {
        current += c;
      }
    } else if (c == QLatin1Char('"')) {
      if (current.trimmed().isEmpty()) current.clear();  // blanks before the quote
      quoted = wasQuoted = true;
    } else if (c == QLatin1Char(',')) {
      entries << (wasQuoted ? current : current.trimmed());
      current.clear();
      wasQuoted = false;
    } else if (!(wasQuoted && c.isSpace())) {
      current += c;
    }
  }
  entries << (wasQuoted ? current : current.trimmed());
  return entries;
}

QString join(const QStringList& entries) {
  if (entries.isEmpty()) return kEmptyList;
  QStringList out;
  for (const QString& e : entries) {
    if (!needsQuotes(e)) {
      out << e;
      continue;
    }
    QString q = e;
    q.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    out << QLatin1Char('"') + q + QLatin1Char('"');
  }
  return out.join(QLatin1String(", "));
}

}  // namespace IniTextList
