// version.txt read from arbitrary bytes, both of its sections: the numbers
// are those of the version text, the date is valid or none, and the
// application name's GB2312 decoding takes any bytes.
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzScratchFile.h"
#include "core/services/VersionFile.h"

namespace {

const QString& filePath() {
  static const QString path = kelmfuzz::scratchFile(QStringLiteral("version.txt"));
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QFile file(filePath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) abort();
  file.close();
  for (const char* section : {"info", "RecordPlanInfo"}) {
    const AppVersionRecord r = VersionFile::read(filePath(), QString::fromLatin1(section));
    if (r.versionNumbers != VersionFile::versionNumbers(r.version)) abort();
    if (!r.releaseDate.isNull() && !r.releaseDate.isValid()) abort();
  }
  (void)VersionFile::fromGb2312(bytes);
  return 0;
}
