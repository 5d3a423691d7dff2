#include "kelmconf/IniFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <chrono>
#include <thread>

#include "kelmconf/ConfLog.h"
#include "kelmconf/PrivateFiles.h"

namespace {
// Long enough for other writers' changes of a small file to finish.
constexpr std::chrono::milliseconds kLockTimeout{5000};
// A writer waiting for the lock looks again after this pause, doubled up to
// kMaxLockPause: a small file's write takes about a millisecond, so waiters
// must not sleep in steps of 100 ms.
constexpr std::chrono::milliseconds kFirstLockPause{1};
constexpr std::chrono::milliseconds kMaxLockPause{16};

// The writers' lock on "<file>.lock": an advisory lock of the kernel (flock),
// held by one writer at a time in any thread or process, and dropped by the
// kernel when its holder ends, so a crashed writer never leaves it behind.
class WriteLock {
 public:
  explicit WriteLock(const QString& path)
      : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {}
  ~WriteLock() {
    if (m_fd >= 0) ::close(m_fd);  // closing releases the lock
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

  bool lock(std::chrono::milliseconds timeout) {
    if (m_fd < 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto pause = kFirstLockPause;
    for (;;) {
      if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) return true;
      if (errno != EWOULDBLOCK && errno != EINTR) return false;
      const auto now = std::chrono::steady_clock::now();
      if (now >= deadline) return false;
      std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
      pause = std::min(pause * 2, kMaxLockPause);
    }
  }

 private:
  int m_fd;
};

const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// One line of the file: its bytes as on disk and, parsed from them, whether
// it is a group header, a key line or anything else.
struct Line {
  enum Kind { Other, Group, Key } kind = Other;
  QByteArray bytes;   // the line without its line end, exactly as read
  QByteArray ending;  // "\n", "\r\n", or empty for a last line without one
  QString name;       // group or key name, trimmed
  QString value;      // key value, trimmed, surrounding quotes removed
};

struct Document {
  QList<Line> lines;
  QByteArray lineEnd = QByteArrayLiteral("\n");  // for lines this class adds
};

// A section of a group: its header line and the end (exclusive) of its lines.
struct Section {
  int header;
  int end;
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

bool isBlank(const Line& line) { return line.bytes.trimmed().isEmpty(); }

// Parses the line's bytes; a byte order mark in front of the first line is
// not part of what it says.
void classify(Line& line, bool firstLine) {
  QByteArray bytes = line.bytes;
  if (firstLine && bytes.startsWith(kUtf8Bom)) bytes.remove(0, kUtf8Bom.size());
  const QString t = QString::fromUtf8(bytes).trimmed();
  if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
    line.kind = Line::Group;
    line.name = t.mid(1, t.size() - 2).trimmed();
  } else if (!t.isEmpty() && !t.startsWith(QLatin1Char(';')) && !t.startsWith(QLatin1Char('#')) &&
             t.contains(QLatin1Char('='))) {
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    line.kind = Line::Key;
    line.name = t.left(eq).trimmed();
    line.value = unquote(t.mid(eq + 1));
  }
}

Document parse(const QByteArray& bytes) {
  Document doc;
  doc.lines.reserve(bytes.count('\n') + 1);
  bool endSeen = false;
  qsizetype pos = 0;
  while (pos < bytes.size()) {
    Line line;
    const qsizetype nl = bytes.indexOf('\n', pos);
    if (nl < 0) {
      line.bytes = bytes.mid(pos);
      pos = bytes.size();
    } else {
      line.bytes = bytes.mid(pos, nl - pos);
      line.ending = QByteArrayLiteral("\n");
      if (line.bytes.endsWith('\r')) {
        line.bytes.chop(1);
        line.ending = QByteArrayLiteral("\r\n");
      }
      pos = nl + 1;
      if (!endSeen) doc.lineEnd = line.ending;
      endSeen = true;
    }
    classify(line, doc.lines.isEmpty());
    doc.lines.append(line);
  }
  return doc;
}

QByteArray serialise(const Document& doc) {
  QByteArray out;
  for (const Line& l : doc.lines) out += l.bytes + l.ending;
  return out;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Every section of the group, in file order.
QList<Section> sections(const Document& doc, const QString& group) {
  QList<Section> out;
  const QString wanted = group.trimmed();
  for (int i = 0; i < doc.lines.size(); ++i) {
    if (doc.lines[i].kind != Line::Group || !sameName(doc.lines[i].name, wanted)) continue;
    int end = i + 1;
    while (end < doc.lines.size() && doc.lines[end].kind != Line::Group) ++end;
    out.append({i, end});
  }
  return out;
}

// Indexes of every line of the key in the group, in file order.
QList<int> keyLines(const Document& doc, const QString& group, const QString& key) {
  QList<int> out;
  const QString wanted = key.trimmed();
  for (const Section& s : sections(doc, group)) {
    for (int i = s.header + 1; i < s.end; ++i) {
      if (doc.lines[i].kind == Line::Key && sameName(doc.lines[i].name, wanted)) out.append(i);
    }
  }
  return out;
}

Document readDocument(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return Document{};
  return parse(f.readAll());
}

// The file's content for a change: empty when it does not exist yet, nullopt
// when it exists but cannot be read (writing then would wipe it).
std::optional<Document> readForChange(const QString& path) {
  QFile f(path);
  if (!f.exists()) return Document{};
  if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return std::nullopt;
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) return std::nullopt;
  return parse(bytes);
}

// Text that survives the trip to UTF-8 and back (no lone surrogates).
bool encodable(const QString& s) { return QString::fromUtf8(s.toUtf8()) == s; }

bool validValue(const QString& v) {
  return !v.contains(QLatin1Char('\n')) && !v.contains(QLatin1Char('\r')) && encodable(v);
}

Line makeLine(Line::Kind kind, const QString& name, const QString& value, const QByteArray& ending) {
  Line line;
  line.kind = kind;
  line.name = name;
  line.value = value;
  line.ending = ending;
  if (kind == Line::Group)
    line.bytes = (QLatin1Char('[') + name + QLatin1Char(']')).toUtf8();
  else if (kind == Line::Key)
    line.bytes = (name + QLatin1Char('=') + quoteIfNeeded(value)).toUtf8();
  return line;
}

Line blankLine(const QByteArray& ending) {
  Line line;
  line.ending = ending;
  return line;
}

// Inserts a line at index at, giving the line before it a line end if it was
// the file's unterminated last line.
void insertLine(Document& doc, int at, Line line) {
  if (at > 0 && doc.lines[at - 1].ending.isEmpty()) doc.lines[at - 1].ending = doc.lineEnd;
  doc.lines.insert(at, std::move(line));
}

// Writes one key; false when the document already says exactly that.
bool putKey(Document& doc, const QString& group, const QString& key, const QString& value) {
  const QList<int> existing = keyLines(doc, group, key);
  if (!existing.isEmpty()) {
    Line& line = doc.lines[existing.front()];
    if (line.value == value) return false;
    // The line's bytes up to the value (the file's spelling of the name, its
    // indentation and spacing) and its own line end stay.
    qsizetype valueStart = line.bytes.indexOf('=') + 1;
    while (valueStart < line.bytes.size() &&
           (line.bytes[valueStart] == ' ' || line.bytes[valueStart] == '\t'))
      ++valueStart;
    const QByteArray prefix = line.bytes.left(valueStart);
    line.bytes = prefix + quoteIfNeeded(value).toUtf8();
    line.value = value;
    return true;
  }
  const QList<Section> found = sections(doc, group);
  if (!found.isEmpty()) {
    // After the first section's last non-blank line, so blank separators
    // stay below it.
    const Section s = found.front();
    int at = s.end;
    while (at > s.header + 1 && isBlank(doc.lines[at - 1])) --at;
    insertLine(doc, at, makeLine(Line::Key, key, value, doc.lineEnd));
    return true;
  }
  if (!doc.lines.isEmpty() && !isBlank(doc.lines.back()))
    insertLine(doc, doc.lines.size(), blankLine(doc.lineEnd));
  insertLine(doc, doc.lines.size(), makeLine(Line::Group, group, QString(), doc.lineEnd));
  insertLine(doc, doc.lines.size(), makeLine(Line::Key, key, value, doc.lineEnd));
  return true;
}

bool writeDocument(const QString& path, const Document& doc) {
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return false;
  // config.ini files hold stored passwords: the owner's alone.
  out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QByteArray bytes = serialise(doc);
  if (out.write(bytes) != bytes.size()) {
    out.cancelWriting();
    return false;
  }
  return out.commit();
}

// Runs change() on the file's current content under the lock file, then saves
// when change() reports a change.
template <typename Change>
bool modify(const QString& path, Change change) {
  PrivateFiles::makeFolder(QFileInfo(path).absolutePath());
  WriteLock lock(path + QStringLiteral(".lock"));
  if (!lock.lock(kLockTimeout)) {
    qCWarning(lcConf) << "IniFile::modify: cannot lock" << path;
    return false;
  }
  std::optional<Document> doc = readForChange(path);
  if (!doc) {
    qCWarning(lcConf) << "IniFile::modify: cannot read" << path;
    return false;
  }
  if (!change(*doc)) return true;  // nothing to write
  const bool ok = writeDocument(path, *doc);
  if (!ok) qCWarning(lcConf) << "IniFile::modify: cannot save" << path;
  return ok;
}
}  // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

bool IniFile::isWritableName(const QString& name) {
  const QString t = name.trimmed();
  // A byte order mark in front of a first line is not read as part of it.
  return !t.isEmpty() && !t.startsWith(QLatin1Char(';')) && !t.startsWith(QLatin1Char('#')) &&
         !t.startsWith(QChar(0xFEFF)) && !t.contains(QLatin1Char('\n')) && !t.contains(QLatin1Char('\r')) &&
         !t.contains(QLatin1Char(']')) && !t.contains(QLatin1Char('[')) && !t.contains(QLatin1Char('=')) &&
         encodable(t);
}

std::optional<QString> IniFile::find(const QString& group, const QString& key) const {
  const Document doc = readDocument(m_path);
  const QList<int> lines = keyLines(doc, group, key);
  if (lines.isEmpty()) return std::nullopt;
  return doc.lines[lines.front()].value;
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
  if (!isWritableName(group)) return false;
  for (const auto& kv : values) {
    if (!isWritableName(kv.first) || !validValue(kv.second)) return false;
  }
  return modify(m_path, [&](Document& doc) {
    bool changed = false;
    for (const auto& kv : values)
      changed = putKey(doc, group.trimmed(), kv.first.trimmed(), kv.second) || changed;
    return changed;
  });
}

IniFile::Outcome IniFile::setValueIf(const QString& group, const QString& key, const QString& value,
                                     const std::function<bool(const std::optional<QString>&)>& allow) {
  if (!isWritableName(group) || !isWritableName(key) || !validValue(value)) return Outcome::Failed;
  bool refused = false;
  const bool ok = modify(m_path, [&](Document& doc) {
    const QList<int> lines = keyLines(doc, group.trimmed(), key.trimmed());
    const std::optional<QString> current =
        lines.isEmpty() ? std::nullopt : std::optional<QString>(doc.lines[lines.front()].value);
    if (!allow(current)) {
      refused = true;
      return false;
    }
    return putKey(doc, group.trimmed(), key.trimmed(), value);
  });
  if (refused) return Outcome::Refused;
  return ok ? Outcome::Written : Outcome::Failed;
}

bool IniFile::removeKey(const QString& group, const QString& key) {
  if (!QFile::exists(m_path)) return true;
  return modify(m_path, [&](Document& doc) {
    const QList<int> lines = keyLines(doc, group, key);
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) doc.lines.removeAt(*it);
    return !lines.isEmpty();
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
  for (const Section& s : sections(doc, group)) {
    for (int i = s.header + 1; i < s.end; ++i) {
      if (doc.lines[i].kind != Line::Key) continue;
      bool seen = false;
      for (const QString& k : out) seen = seen || sameName(k, doc.lines[i].name);
      if (!seen) out.append(doc.lines[i].name);
    }
  }
  return out;
}
