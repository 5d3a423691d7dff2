#include "core/logs/LogCsvFile.h"

#include <iconv.h>

#include <QFile>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/logs/LogRecordText.h"
#include "core/logs/LogsLog.h"

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(intptr_t(-1));
// Output size of converted text: GBK takes at most two bytes for every
// UTF-8 character, which takes at least one.
constexpr size_t kGbkPerUtf8Byte = 2;
// UTF-8 gathered before one conversion and write: large enough that the
// cost of each call vanishes, small enough to stay in the cache.
constexpr size_t kBlockBytes = 64 * 1024;

// Appends one field: quoted, a quote inside doubled, a comma before all but
// the first of a line.
void appendField(std::string& out, std::string_view utf8, bool first) {
  if (!first) out += ',';
  out += '"';
  for (size_t quote; (quote = utf8.find('"')) != std::string_view::npos; utf8.remove_prefix(quote + 1))
    out.append(utf8.data(), quote + 1).push_back('"');
  out.append(utf8.data(), utf8.size());
  out += '"';
}

void appendLine(std::string& out, const QStringList& fields) {
  for (qsizetype i = 0; i < fields.size(); ++i) {
    const QByteArray utf8 = fields[i].toUtf8();
    appendField(out, std::string_view(utf8.constData(), size_t(utf8.size())), i == 0);
  }
  out += "\r\n";
}

// Converts UTF-8 text (non-ASCII only) to GBK with the converter, appending
// at `to`; what GBK cannot hold becomes "?" and the conversion goes on
// after that character. Returns the end of what was written.
char* convert(iconv_t converter, const char* text, size_t size, char* to, size_t toLeft) {
  char* in = const_cast<char*>(text);
  size_t inLeft = size;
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
  return to;
}

// UTF-8 to GBK. GBK holds ASCII as it is, so ASCII runs are copied and
// only the text between them goes through the converter; a run boundary
// is always a character boundary.
void toGbk(iconv_t converter, std::string_view utf8, std::string& out) {
  out.resize(utf8.size() * kGbkPerUtf8Byte + 4);
  const char* from = utf8.data();
  const char* const end = from + utf8.size();
  char* to = out.data();
  char* const outEnd = out.data() + out.size();
  while (from < end) {
    const char* ascii = from + LogRecordText::asciiPrefix(std::string_view(from, size_t(end - from)));
    std::memcpy(to, from, size_t(ascii - from));
    to += ascii - from;
    from = ascii;
    if (from == end) break;
    const char* other = from;
    while (other < end && static_cast<unsigned char>(*other) >= 0x80) ++other;
    to = convert(converter, from, size_t(other - from), to, size_t(outEnd - to));
    from = other;
  }
  out.resize(size_t(to - out.data()));
}

std::atomic<LogCsvFile::Opener> g_opener{nullptr};

}  // namespace

void LogCsvFile::setOpener(Opener opener) { g_opener = opener; }

LogCsvFile::~LogCsvFile() { close(); }

bool LogCsvFile::open(const QString& path) {
  close();
  m_path = path;
  m_failed = false;
  m_lineStarted = false;
  m_pending.clear();
  iconv_t converter = iconv_open("GBK", "UTF-8");
  if (converter == kNoConverter) {
    qCWarning(lcLogs) << "LogCsvFile: no GBK converter for" << path;
    m_failed = true;
    return false;
  }
  m_converter = converter;
  const QByteArray name = QFile::encodeName(path);
  const Opener opener = g_opener;
  m_file = opener ? opener(name.constData()) : std::fopen(name.constData(), "wb");
  if (!m_file) {
    qCWarning(lcLogs) << "LogCsvFile: cannot create" << path << std::strerror(errno);
    m_failed = true;
    return false;
  }
  m_pending.reserve(kBlockBytes + 4096);
  return true;
}

bool LogCsvFile::writeLine(const QStringList& fields) {
  if (!m_file) {
    m_failed = true;
    return false;
  }
  appendLine(m_pending, fields);
  if (m_pending.size() >= kBlockBytes) writePending();
  return !m_failed;
}

void LogCsvFile::addField(std::string_view utf8) {
  if (!m_file) return;
  appendField(m_pending, utf8, !m_lineStarted);
  m_lineStarted = true;
}

bool LogCsvFile::endLine() {
  m_lineStarted = false;
  if (!m_file) {
    m_failed = true;
    return false;
  }
  m_pending += "\r\n";
  if (m_pending.size() >= kBlockBytes) writePending();
  return !m_failed;
}

void LogCsvFile::writePending() {
  if (m_pending.empty()) return;
  toGbk(static_cast<iconv_t>(m_converter), m_pending, m_buffer);
  m_pending.clear();
  if (std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size()) {
    if (!m_failed) qCWarning(lcLogs) << "LogCsvFile: cannot write" << m_path << std::strerror(errno);
    m_failed = true;
  }
}

bool LogCsvFile::close() {
  if (m_file) {
    writePending();
    // Buffered lines reach the disk only here: a full disk shows now.
    const bool flushed = std::fflush(m_file) == 0 && !std::ferror(m_file);
    const bool closed = std::fclose(m_file) == 0;
    if (!flushed || !closed) {
      qCWarning(lcLogs) << "LogCsvFile: cannot finish" << m_path << std::strerror(errno);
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
  std::string utf8;
  appendLine(utf8, fields);
  toGbk(converter, utf8, out);
  iconv_close(converter);
  return out;
}
