#include "AutoStartEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

namespace AutoStartEntry {
namespace {
const QByteArray kGroup = QByteArrayLiteral("[Desktop Entry]");

bool hasControl(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
  return false;
}
}  // namespace

QString folder() {
  const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  const QString base = !config.isEmpty() && QDir::isAbsolutePath(config)
                           ? config
                           : QDir::homePath() + QStringLiteral("/.config");
  return QDir::cleanPath(base + QStringLiteral("/autostart"));
}

QString filePath(const QString& appName) {
  if (appName.isEmpty() || appName == QLatin1String(".") || appName == QLatin1String("..") ||
      appName.contains(QLatin1Char('/')) || appName.contains(QLatin1Char('\\')) || hasControl(appName))
    return QString();
  return folder() + QLatin1Char('/') + appName + QStringLiteral(".desktop");
}

QString execValue(const QString& program) {
  if (!QDir::isAbsolutePath(program) || hasControl(program)) return QString();
  QString value = QStringLiteral("\"");
  for (const QChar c : program) {
    switch (c.unicode()) {
      // Inside quotes these four take a backslash; the entry's own string
      // escaping then doubles every backslash.
      case '"':
      case '`':
      case '$':
        value += QStringLiteral("\\\\");
        value += c;
        break;
      case '\\': value += QStringLiteral("\\\\\\\\"); break;
      // A lone percent sign would be read as a field code.
      case '%': value += QStringLiteral("%%"); break;
      default: value += c;
    }
  }
  value += QLatin1Char('"');
  return value;
}

QByteArray entryText(const QString& appName, const QString& program) {
  const QString exec = execValue(program);
  if (filePath(appName).isEmpty() || exec.isEmpty()) return QByteArray();
  QByteArray text = kGroup + '\n';
  text += "Type=Application\n";
  text += "Name=" + appName.toUtf8() + '\n';
  text += "Exec=" + exec.toUtf8() + '\n';
  text += "Terminal=false\n";
  return text;
}

QString readExec(const QByteArray& entry) {
  bool inGroup = false;
  for (QByteArray line : entry.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith('[')) {
      inGroup = trimmed == kGroup;
      continue;
    }
    if (!inGroup || trimmed.startsWith('#')) continue;
    const qsizetype equals = line.indexOf('=');
    if (equals < 0 || line.left(equals).trimmed() != "Exec") continue;
    return QString::fromUtf8(line.mid(equals + 1).trimmed());
  }
  return QString();
}

bool isPresent(const QString& appName, const QString& program) {
  const QString path = filePath(appName);
  const QString expected = execValue(program);
  // Only a regular file is read: opening a pipe planted there would block.
  if (path.isEmpty() || expected.isEmpty() || !QFileInfo(path).isFile()) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxEntryBytes) return false;
  return readExec(file.read(kMaxEntryBytes)) == expected;
}

bool write(const QString& appName, const QString& program, QString* error) {
  const QString path = filePath(appName);
  const QString exec = execValue(program);
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (path.isEmpty()) return fail(QStringLiteral("the application name cannot name a file"));
  if (exec.isEmpty()) return fail(QStringLiteral("the program path cannot be written into an entry"));
  if (!QDir().mkpath(folder())) return fail(QStringLiteral("cannot make ") + folder());

  const QByteArray text = entryText(appName, program);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
    return fail(QStringLiteral("cannot write ") + path + QStringLiteral(": ") + file.errorString());
  return true;
}

bool remove(const QString& appName, QString* error) {
  const QString path = filePath(appName);
  if (path.isEmpty()) return true;
  QFile file(path);
  if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return true;
  if (file.remove()) return true;
  if (error) *error = QStringLiteral("cannot remove ") + path + QStringLiteral(": ") + file.errorString();
  return false;
}
}  // namespace AutoStartEntry
