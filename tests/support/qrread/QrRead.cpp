#include "QrRead.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace qrread {

namespace {
// zbarimg reads one small picture in well under a second; sanitizer builds on
// a loaded machine get a generous bound.
constexpr int kDecodeMs = 60000;

QString zbarimg() { return QStandardPaths::findExecutable(QStringLiteral("zbarimg")); }
}  // namespace

bool available() { return !zbarimg().isEmpty(); }

QByteArray decode(const QImage& image) {
  const QString zbar = zbarimg();
  if (zbar.isEmpty()) return {};
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("symbol.png"));
  if (!image.save(file)) return {};
  QProcess process;
  process.start(zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), file});
  process.waitForFinished(kDecodeMs);
  QByteArray out = process.readAllStandardOutput();
  if (out.endsWith('\n')) out.chop(1);
  return out;
}

}  // namespace qrread
