/*
 * Reads one section of the version file into an AppVersionRecord. Most values come through
 * IniFile, but the application name is GB2312, so rawValue() scans the file a second time for its
 * untouched bytes and fromGb2312() converts them. versionNumbers() splits the version text.
 */
#include "core/services/VersionFile.h"

#include <iconv.h>

#include <QFile>
#include <QStringList>
#include <vector>

#include "kelmconf/IniFile.h"

namespace {
// version.txt is a few lines; anything larger is not read.
constexpr qint64 kMaxFileBytes = 64 * 1024;
// Also the size of the returned array; a larger value here would index outside it.
constexpr int kVersionParts = 5;

// The raw bytes of one key, for the one value that is not UTF-8.
QByteArray rawValue(const QString& path, const QString& section, const QString& key) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) return QByteArray();
  // Keys above the first header belong to no section. Each header sets this again, so a section
  // that occurs twice is searched in both places, and the first match is returned.
  bool inSection = false;
  for (const QByteArray& rawLine : file.readAll().split('\n')) {
    const QByteArray line = rawLine.trimmed();
    if (line.startsWith('[') && line.endsWith(']')) {
      inSection =
          QString::fromLatin1(line.mid(1, line.size() - 2)).trimmed().compare(section, Qt::CaseInsensitive) ==
          0;
      continue;
    }
    // Only the first '=' separates, so "appname=A=B" gives "A=B"; a line that starts with '=' has
    // no key and is passed over.
    const qsizetype eq = line.indexOf('=');
    if (inSection && eq > 0 &&
        QString::fromLatin1(line.left(eq)).trimmed().compare(key, Qt::CaseInsensitive) == 0)
      return line.mid(eq + 1).trimmed();
  }
  return QByteArray();
}
}  // namespace

namespace VersionFile {

std::array<unsigned, 5> versionNumbers(const QString& version) {
  std::array<unsigned, 5> numbers{};
  const QStringList parts = version.split(QLatin1Char('.'), Qt::SkipEmptyParts);
  // Empty parts were dropped before counting, so "2..1.3.4" has four parts and gives zeros. Parts
  // after the fifth are ignored.
  if (parts.size() < kVersionParts) return numbers;
  for (int i = 0; i < kVersionParts; ++i) {
    QString part = parts[i];
    if (i == 0 && part.startsWith(QLatin1Char('V'))) part.remove(0, 1);
    bool ok = false;
    const unsigned value = part.toUInt(&ok);
    // A part too large for unsigned also fails to convert and gives 0.
    numbers[static_cast<size_t>(i)] = ok ? value : 0;
  }
  return numbers;
}

QString fromGb2312(const QByteArray& bytes) {
  if (bytes.isEmpty()) return QString();
  iconv_t cd = iconv_open("UTF-8", "GB2312");
  if (cd == reinterpret_cast<iconv_t>(-1)) return QString::fromLatin1(bytes);
  // Every GB2312 character becomes at most 3 UTF-8 bytes.
  std::vector<char> out(static_cast<size_t>(bytes.size()) * 3 + 1);
  // iconv takes a pointer to non-const input, hence the copy.
  QByteArray in = bytes;
  char* inPtr = in.data();
  size_t inLeft = static_cast<size_t>(in.size());
  char* outPtr = out.data();
  size_t outLeft = out.size();
  const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  // One invalid or cut character fails the conversion; the partial output is dropped and the whole
  // input is read as Latin-1.
  if (result == static_cast<size_t>(-1)) return QString::fromLatin1(bytes);
  // iconv lowers outLeft by what it wrote: two characters of 3 UTF-8 bytes from 4 input bytes
  // leave 7 of 13, so the length is 6.
  return QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size() - outLeft));
}

AppVersionRecord read(const QString& path, const QString& section) {
  AppVersionRecord r;
  const IniFile ini(path);
  const auto text = [&](const char* key) { return ini.value(section, QString::fromLatin1(key)); };
  r.version = text("version");
  r.versionNumbers = versionNumbers(r.version);
  r.releaseDate = QDateTime(QDate::fromString(text("releasedate"), QStringLiteral("yyyyMMdd")), QTime(0, 0));
  // A missing or malformed date ends as the same empty QDateTime that a new record holds.
  if (!r.releaseDate.date().isValid()) r.releaseDate = QDateTime();
  r.email = text("email");
  r.homepage = text("homepage");
  r.whatsNew = text("whatsnew");
  r.updatable = ini.boolValue(section, QStringLiteral("updatable"), false);
  if (section.compare(QLatin1String("info"), Qt::CaseInsensitive) == 0) r.techSupport = text("techSupport");
  r.appName = fromGb2312(rawValue(path, section, QStringLiteral("appname")));
  return r;
}

}  // namespace VersionFile
