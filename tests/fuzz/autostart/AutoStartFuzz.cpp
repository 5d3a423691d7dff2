// The desktop autostart entry on arbitrary bytes. Read as an entry, the
// input gives some Exec value or none, on one line. Taken as a program path
// (after a leading "/"), it is either refused or quoted so that the entry
// reads back the same Exec value and undoing the escapes gives back the
// path: no path can end the quotes early or add a line of its own.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "AutoStartEntry.h"

namespace {
[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "autostart fuzz: %s\n", what);
  std::abort();
}

// The path an Exec value of one quoted argument runs, or a null string.
QString unquote(const QString& exec) {
  if (exec.size() < 2 || !exec.startsWith(QLatin1Char('"')) || !exec.endsWith(QLatin1Char('"')))
    return QString();
  // The entry's string escapes first, then the quoting rules.
  QString unescaped;
  const QString inner = exec.mid(1, exec.size() - 2);
  for (qsizetype i = 0; i < inner.size(); ++i) {
    if (inner[i] == QLatin1Char('\\') && i + 1 < inner.size() && inner[i + 1] == QLatin1Char('\\')) ++i;
    unescaped += inner[i];
  }
  QString path;
  for (qsizetype i = 0; i < unescaped.size(); ++i) {
    const QChar c = unescaped[i];
    if (c == QLatin1Char('"')) return QString();  // an unescaped quote would end the argument
    if (c == QLatin1Char('\\')) {
      if (i + 1 >= unescaped.size()) return QString();
      path += unescaped[++i];
    } else if (c == QLatin1Char('%')) {
      if (i + 1 >= unescaped.size() || unescaped[i + 1] != QLatin1Char('%')) return QString();
      path += unescaped[++i];
    } else {
      path += c;
    }
  }
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  if (AutoStartEntry::readExec(bytes).contains(QLatin1Char('\n'))) fail("an Exec value spans lines");

  const QString program = QLatin1Char('/') + QString::fromUtf8(bytes);
  const QByteArray entry = AutoStartEntry::entryText(QStringLiteral("Norvdesk"), program);
  const QString exec = AutoStartEntry::execValue(program);
  if (entry.isEmpty() != exec.isEmpty()) fail("entry and Exec disagree on refusing");
  if (entry.isEmpty()) return 0;
  if (AutoStartEntry::readExec(entry) != exec) fail("the entry reads back another Exec");
  if (unquote(exec) != program) fail("the quoted Exec runs another path");
  return 0;
}
