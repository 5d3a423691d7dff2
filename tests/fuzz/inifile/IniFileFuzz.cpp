// The INI reader and writer on arbitrary files and names. Every write must
// either be refused with the file untouched or read back as written, and it
// may change no line but the key's own: every other line keeps its bytes.
//
// Input: byte 0 picks the writes (bit 0: write the file's first key back with
// the value it reads, which must change no byte; bit 1: set the named key;
// bit 2: set the named key in a group the file does not have; bit 3: remove
// the named key, every line of it). Then the file's content, optionally
// followed by 00 group 00 key 00 value (defaults G, k, v).
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "FuzzScratchFile.h"
#include "kelmconf/IniFile.h"

namespace {

enum Op : uint8_t { kRewriteFirstKey = 1, kSetNamed = 2, kSetInNewGroup = 4, kRemoveNamed = 8 };
// A write adds at most a blank separator, a group header and the key line.
constexpr int kMaxAddedLines = 3;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "inifile fuzz: %s\n", what);
  std::abort();
}

const QString& filePath() {
  static const QString path = kelmfuzz::scratchFile(QStringLiteral("config.ini"));
  return path;
}

QByteArray readAll() {
  QFile f(filePath());
  return f.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ? f.readAll() : QByteArray();
}

void writeAll(const QByteArray& bytes) {
  QFile f(filePath());
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
      f.write(bytes) != bytes.size())
    fail("cannot prepare the file");
}

// The lines of a file without their "\n" (a "\r" before it stays, so a change
// of line end counts as a change of the line).
std::vector<QByteArray> linesOf(const QByteArray& bytes) {
  std::vector<QByteArray> out;
  qsizetype pos = 0;
  while (pos < bytes.size()) {
    qsizetype nl = bytes.indexOf('\n', pos);
    if (nl < 0) nl = bytes.size();
    out.push_back(bytes.mid(pos, nl - pos));
    pos = nl + 1;
  }
  return out;
}

// Length of the longest common subsequence of two line lists.
size_t commonLines(const std::vector<QByteArray>& a, const std::vector<QByteArray>& b) {
  std::vector<size_t> prev(b.size() + 1, 0), cur(b.size() + 1, 0);
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j)
      cur[j] = a[i - 1] == b[j - 1] ? prev[j - 1] + 1 : std::max(prev[j], cur[j - 1]);
    std::swap(prev, cur);
  }
  return prev[b.size()];
}

struct LineChange {
  size_t removed;
  size_t added;
};

// The file with its last line ended as the writer ends it when it adds a
// line after it: with the file's first line end ("\n" when it has none).
// Without this, a CRLF file whose last line has no end would count that line
// as changed by every write that appends, although the writer is right to
// end it.
QByteArray withLastLineEnded(const QByteArray& bytes) {
  if (bytes.isEmpty() || bytes.endsWith('\n')) return bytes;
  const qsizetype firstEnd = bytes.indexOf('\n');
  const bool crlf = firstEnd > 0 && bytes.at(firstEnd - 1) == '\r';
  return bytes + (crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n"));
}

LineChange compare(const QByteArray& before, const QByteArray& after) {
  const auto a = linesOf(withLastLineEnded(before)), b = linesOf(withLastLineEnded(after));
  const size_t common = commonLines(a, b);
  return {a.size() - common, b.size() - common};
}

// Whether a line, taken on its own inside a group, sets the key.
bool setsKey(const QByteArray& line, const QString& key) {
  const QString probePath = filePath() + QStringLiteral(".probe");
  QFile f(probePath);
  const QByteArray bytes = QByteArrayLiteral("[probe]\n") + line + '\n';
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
      f.write(bytes) != bytes.size())
    fail("cannot prepare the probe file");
  f.close();
  return IniFile(probePath).contains(QStringLiteral("probe"), key);
}

void rewriteFirstKey(IniFile& ini) {
  for (const QString& g : ini.groups()) {
    const QStringList keys = ini.keys(g);
    if (keys.isEmpty()) continue;
    const QByteArray before = readAll();
    const QString value = ini.value(g, keys.front());
    ini.setValue(g, keys.front(), value);  // refused or accepted, nothing may change
    if (readAll() != before) fail("writing a key's own value back changed the file");
    return;
  }
}

void setKey(IniFile& ini, const QString& group, const QString& key, const QString& value) {
  const QByteArray before = readAll();
  const bool written = ini.setValue(group, key, value);
  const QByteArray after = readAll();
  if (!written) {
    if (after != before) fail("a refused write changed the file");
    return;
  }
  if (ini.find(group, key) != value) fail("a written key does not read back");
  const LineChange change = compare(before, after);
  if (change.removed > 1 || change.added > kMaxAddedLines) fail("a write changed lines of other keys");
}

void setInNewGroup(IniFile& ini, QString group, const QString& key, const QString& value) {
  const QStringList existing = ini.groups();
  auto taken = [&](const QString& g) {
    return std::any_of(existing.begin(), existing.end(), [&](const QString& e) {
      return e.trimmed().compare(g.trimmed(), Qt::CaseInsensitive) == 0;
    });
  };
  while (taken(group)) group += QLatin1Char('~');
  const QByteArray before = readAll();
  setKey(ini, group, key, value);
  if (compare(before, readAll()).removed > 0) fail("a key in a new group changed existing lines");
}

void removeKey(IniFile& ini, const QString& group, const QString& key) {
  const QByteArray before = readAll();
  if (!ini.removeKey(group, key)) fail("removing a key failed");
  if (ini.contains(group, key)) fail("a removed key still reads");
  // Only lines of the key may go: the file afterwards is the file before
  // without some of its lines, and each line that went sets the key.
  const auto a = linesOf(before), b = linesOf(readAll());
  size_t j = 0;
  for (const QByteArray& line : a) {
    if (j < b.size() && b[j] == line) {
      ++j;
    } else if (!setsKey(line, key)) {
      fail("a removal took a line that is not the key's");
    }
  }
  if (j != b.size()) fail("a removal changed or added lines");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t ops = data[0];
  const QByteArray rest(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  QByteArray content = rest;
  QString group = QStringLiteral("G"), key = QStringLiteral("k"), value = QStringLiteral("v");
  const qsizetype tail = rest.indexOf('\0');
  if (tail >= 0) {
    content = rest.left(tail);
    const QList<QByteArray> parts = rest.mid(tail + 1).split('\0');
    if (parts.size() > 0) group = QString::fromUtf8(parts[0]);
    if (parts.size() > 1) key = QString::fromUtf8(parts[1]);
    if (parts.size() > 2) value = QString::fromUtf8(parts[2]);
  }
  writeAll(content);
  IniFile ini(filePath());
  if (ops & kRewriteFirstKey) rewriteFirstKey(ini);
  if (ops & kSetNamed) setKey(ini, group, key, value);
  if (ops & kSetInNewGroup) setInNewGroup(ini, group, key, value);
  if (ops & kRemoveNamed) removeKey(ini, group, key);
  return 0;
}
