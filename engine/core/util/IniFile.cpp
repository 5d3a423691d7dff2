#include "core/util/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>
#include <QSaveFile>

namespace {
Q_LOGGING_CATEGORY(lcIni, "kelm.ini")

// Long enough for another process's write of a small file to finish; short
// enough that a stale lock of a crashed process does not hang the caller.
constexpr int kLockTimeoutMs = 5000;
// A lock older than this is taken as left behind by a crashed writer.
constexpr int kStaleLockMs = 30000;

// One parsed line: a group header, a key line, or anything else (kept as is).
struct Line {
  enum Kind { Other, Group, Key } kind = Other;
  QString text;   // the line as read (without its line end)
  QString name;   // group or key name, trimmed
  QString value;  // key value, trimmed, surrounding quotes removed
};

struct Document {
  QList<Line> lines;
  QString lineEnd = QStringLiteral("\n");
};

QString unquote(QString v) {
  v = v.trimmed();
  if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
    v = v.mid(1, v.size() - 2);
  return v;
}

QString quoteIfNeeded(const QString& v) {
  if (v.isEmpty()) return v;
  const bool needs = v.front().isSpace() || v.back().isSpace() || v.startsWith(QLatin1Char('"'));
  return needs ? QLatin1Char('"') + v + QLatin1Char('"') : v;
}

Document parse(const QByteArray& bytes) {
  Document doc;
  QString text = QString::fromUtf8(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  if (text.contains(QLatin1String("\r\n"))) doc.lineEnd = QStringLiteral("\r\n");
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  QStringList raw = text.split(QLatin1Char('\n'));
  if (!raw.isEmpty() && raw.back().isEmpty()) raw.removeLast();
  for (const QString& l : raw) {
    Line line;
    line.text = l;
    const QString t = l.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
      line.kind = Line::Group;
      line.name = t.mid(1, t.size() - 2).trimmed();
    } else if (!t.isEmpty() && !t.startsWith(QLatin1Char(';')) && !t.startsWith(QLatin1Char('#')) &&
               t.contains(QLatin1Char('='))) {
      const int eq = t.indexOf(QLatin1Char('='));
      line.kind = Line::Key;
      line.name = t.left(eq).trimmed();
      line.value = unquote(t.mid(eq + 1));
    }
    doc.lines.append(line);
  }
  return doc;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Index of the first header of the group, or -1.
int findGroup(const Document& doc, const QString& group) {
  for (int i = 0; i < doc.lines.size(); ++i) {
    if (doc.lines[i].kind == Line::Group && sameName(doc.lines[i].name, group)) return i;
  }
  return -1;
}

// End (exclusive) of the group that starts at header index g.
int groupEnd(const Document& doc, int g) {
  int i = g + 1;
  while (i < doc.lines.size() && doc.lines[i].kind != Line::Group) ++i;
  return i;
}

int findKey(const Document& doc, int g, const QString& key) {
  const int end = groupEnd(doc, g);
  for (int i = g + 1; i < end; ++i) {
    if (doc.lines[i].kind == Line::Key && sameName(doc.lines[i].name, key)) return i;
  }
  return -1;
}

Document readDocument(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return Document{};
  return parse(f.readAll());
}

bool validName(const QString& n) {
  return !n.trimmed().isEmpty() && !n.contains(QLatin1Char('\n')) && !n.contains(QLatin1Char('\r')) &&
         !n.contains(QLatin1Char(']')) && !n.contains(QLatin1Char('[')) && !n.contains(QLatin1Char('='));
}

bool validValue(const QString& v) { return !v.contains(QLatin1Char('\n')) && !v.contains(QLatin1Char('\r')); }

void putKey(Document& doc, const QString& group, const QString& key, const QString& value) {
  Line line;
  line.kind = Line::Key;
  line.name = key;
  line.value = value;
  line.text = key + QLatin1Char('=') + quoteIfNeeded(value);
  int g = findGroup(doc, group);
  if (g < 0) {
    if (!doc.lines.isEmpty() && !doc.lines.back().text.trimmed().isEmpty()) doc.lines.append(Line{});
    Line header;
    header.kind = Line::Group;
    header.name = group;
    header.text = QLatin1Char('[') + group + QLatin1Char(']');
    doc.lines.append(header);
    doc.lines.append(line);
    return;
  }
  const int k = findKey(doc, g, key);
  if (k >= 0) {
    line.name = doc.lines[k].name;  // keep the file's spelling
    line.text = line.name + QLatin1Char('=') + quoteIfNeeded(value);
    doc.lines[k] = line;
    return;
  }
  // After the group's last non-blank line, so blank separators stay below.
  int at = groupEnd(doc, g);
  while (at > g + 1 && doc.lines[at - 1].text.trimmed().isEmpty()) --at;
  doc.lines.insert(at, line);
}

bool writeDocument(const QString& path, const Document& doc) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return false;
  QString text;
  for (const Line& l : doc.lines) text += l.text + doc.lineEnd;
  out.write(text.toUtf8());
  return out.commit();
}

// Runs change() on the file's current content under the lock file, then saves.
template <typename Change>
bool modify(const QString& path, Change change) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QLockFile lock(path + QStringLiteral(".lock"));
  lock.setStaleLockTime(kStaleLockMs);
  if (!lock.tryLock(kLockTimeoutMs)) {
    qCWarning(lcIni) << "IniFile::modify: cannot lock" << path;
    return false;
  }
  Document doc = readDocument(path);
  if (!change(doc)) return true;  // nothing to write
  const bool ok = writeDocument(path, doc);
  if (!ok) qCWarning(lcIni) << "IniFile::modify: cannot save" << path;
  return ok;
}
}  // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

std::optional<QString> IniFile::find(const QString& group, const QString& key) const {
  const Document doc = readDocument(m_path);
  const int g = findGroup(doc, group);
  if (g < 0) return std::nullopt;
  const int k = findKey(doc, g, key);
  if (k < 0) return std::nullopt;
  return doc.lines[k].value;
}

bool IniFile::contains(const QString& group, const QString& key) const {
  return find(group, key).has_value();
}

QString IniFile::value(const QString& group, const QString& key, const QString& defaultValue) const {
  return find(group, key).value_or(defaultValue);
}

int IniFile::intValue(const QString& group, const QString& key, int defaultValue) const {
  const auto v = find(group, key);
  if (!v) return defaultValue;
  bool ok = false;
  const int n = v->toInt(&ok);
  return ok ? n : defaultValue;
}

bool IniFile::boolValue(const QString& group, const QString& key, bool defaultValue) const {
  const auto v = find(group, key);
  if (!v) return defaultValue;
  const QString t = v->trimmed().toLower();
  if (t == QLatin1String("true") || t == QLatin1String("yes") || t == QLatin1String("on")) return true;
  if (t == QLatin1String("false") || t == QLatin1String("no") || t == QLatin1String("off")) return false;
  bool ok = false;
  const int n = t.toInt(&ok);
  return ok ? n != 0 : defaultValue;
}

bool IniFile::setValue(const QString& group, const QString& key, const QString& value) {
  return setValues(group, {qMakePair(key, value)});
}

bool IniFile::setValue(const QString& group, const QString& key, int value) {
  return setValue(group, key, QString::number(value));
}

bool IniFile::setValue(const QString& group, const QString& key, bool value) {
  return setValue(group, key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

bool IniFile::setValues(const QString& group, const QList<QPair<QString, QString>>& values) {
  if (!validName(group)) return false;
  for (const auto& kv : values) {
    if (!validName(kv.first) || !validValue(kv.second)) return false;
  }
  return modify(m_path, [&](Document& doc) {
    for (const auto& kv : values) putKey(doc, group.trimmed(), kv.first.trimmed(), kv.second);
    return true;
  });
}

bool IniFile::removeKey(const QString& group, const QString& key) {
  if (!QFile::exists(m_path)) return true;
  return modify(m_path, [&](Document& doc) {
    const int g = findGroup(doc, group);
    if (g < 0) return false;
    const int k = findKey(doc, g, key);
    if (k < 0) return false;
    doc.lines.removeAt(k);
    return true;
  });
}

QStringList IniFile::groups() const {
  QStringList out;
  const Document doc = readDocument(m_path);
  for (const Line& l : doc.lines) {
    if (l.kind != Line::Group) continue;
    bool seen = false;
    for (const QString& g : out) seen = seen || sameName(g, l.name);
    if (!seen) out.append(l.name);
  }
  return out;
}

QStringList IniFile::keys(const QString& group) const {
  QStringList out;
  const Document doc = readDocument(m_path);
  const int g = findGroup(doc, group);
  if (g < 0) return out;
  const int end = groupEnd(doc, g);
  for (int i = g + 1; i < end; ++i) {
    if (doc.lines[i].kind == Line::Key) out.append(doc.lines[i].name);
  }
  return out;
}
