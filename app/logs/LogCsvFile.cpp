#include "LogCsvFile.h"

#include <iconv.h>

#include <QFile>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "LogViewerLog.h"

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(intptr_t(-1));
// Output size of a converted line: GBK takes at most two bytes for every
// UTF-8 character, which takes at least one.
constexpr size_t kGbkPerUtf8Byte = 2;

QByteArray quotedLine(const QStringList& fields) {
  qsizetype size = 2;
  for (const QString& field : fields) size += field.size() + 3;
  QString line;
  line.reserve(size);
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (i) line += QLatin1Char(',');
    line += QLatin1Char('"');
    const QString& field = fields[i];
    // Most fields hold no quote: they go in without a copy.
    if (field.contains(QLatin1Char('"')))
      line += QString(field).replace(QLatin1Char('"'), QLatin1String("\"\""));
    else
      line += field;
    line += QLatin1Char('"');
  }
  line += QLatin1String("\r\n");
  return line.toUtf8();
}

// Converts UTF-8 to GBK with the given converter; what GBK cannot hold
// becomes "?" and the conversion goes on after that character.
void toGbk(iconv_t converter, const QByteArray& utf8, std::string& out) {
  out.assign(size_t(utf8.size()) * kGbkPerUtf8Byte + 4, '\0');
  char* in = const_cast<char*>(utf8.constData());
  size_t inLeft = size_t(utf8.size());
  char* to = out.data();
  size_t toLeft = out.size();
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  while (inLeft > 0) {
    if (iconv(converter, &in, &inLeft, &to, &toLeft) != size_t(-1)) break;
    if (errno != EILSEQ && errno != EINVAL) break;
    // Skip the one UTF-8 character that GBK lacks (or that is cut).
    size_t skip = 1;
    while (skip < inLeft && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80) ++skip;
    in += skip;
    inLeft -= skip;
    if (toLeft == 0) break;
    *to++ = '?';
    --toLeft;
  }
  out.resize(out.size() - toLeft);
}

}  // namespace

LogCsvFile::~LogCsvFile() { close(); }

bool LogCsvFile::open(const QString& path) {
  close();
  m_path = path;
  m_failed = false;
  iconv_t converter = iconv_open("GBK", "UTF-8");
  if (converter == kNoConverter) {
    qCWarning(lcLogViewer) << "LogCsvFile: no GBK converter for" << path;
    m_failed = true;
    return false;
  }
  m_converter = converter;
  m_file = std::fopen(QFile::encodeName(path).constData(), "wb");
  if (!m_file) {
    qCWarning(lcLogViewer) << "LogCsvFile: cannot create" << path << std::strerror(errno);
    m_failed = true;
    return false;
  }
  return true;
}

bool LogCsvFile::writeLine(const QStringList& fields) {
  if (!m_file) {
    m_failed = true;
    return false;
  }
  toGbk(static_cast<iconv_t>(m_converter), quotedLine(fields), m_buffer);
  if (std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size()) {
    if (!m_failed) qCWarning(lcLogViewer) << "LogCsvFile: cannot write" << m_path << std::strerror(errno);
    m_failed = true;
    return false;
  }
  return true;
}

bool LogCsvFile::close() {
  if (m_file) {
    // Buffered lines reach the disk only here: a full disk shows now.
    const bool flushed = std::fflush(m_file) == 0 && !std::ferror(m_file);
    const bool closed = std::fclose(m_file) == 0;
    if (!flushed || !closed) {
      qCWarning(lcLogViewer) << "LogCsvFile: cannot finish" << m_path << std::strerror(errno);
      m_failed = true;
    }
    m_file = nullptr;
  }
  if (m_converter) {
    iconv_close(static_cast<iconv_t>(m_converter));
    m_converter = nullptr;
  }
  return !m_failed;
}

std::string LogCsvFile::lineBytes(const QStringList& fields) {
  std::string out;
  iconv_t converter = iconv_open("GBK", "UTF-8");
  if (converter == kNoConverter) return out;
  toGbk(converter, quotedLine(fields), out);
  iconv_close(converter);
  return out;
}
