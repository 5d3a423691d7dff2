#include "core/services/ConfigTransferFile.h"

#include <QCoreApplication>
#include <QFile>
#include <cstring>

#include "kelmconf/PathSanitizer.h"
#include "kelmconf/UniqueFilePath.h"

namespace ConfigTransferFile {

namespace {
QString tr(const char* text) { return QCoreApplication::translate("CBatchUpgradeWidget", text); }
}  // namespace

ReadResult read(const QString& path, DEVICEIMPORTANDEXPORT_CONFIG& record) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return ReadResult::Unreadable;
  // One byte more than fits tells a file that is too large.
  const QByteArray bytes = file.read(qint64(sizeof record.data) + 1);
  if (file.error() != QFileDevice::NoError) return ReadResult::Unreadable;
  if (bytes.isEmpty()) return ReadResult::Empty;
  if (bytes.size() > qsizetype(sizeof record.data)) return ReadResult::TooLarge;
  std::memcpy(record.data, bytes.constData(), size_t(bytes.size()));
  record.length = int32_t(bytes.size());
  return ReadResult::Ok;
}

QString refusal(ReadResult result) {
  switch (result) {
    case ReadResult::Unreadable: return tr("The config file cannot be read");
    case ReadResult::Empty: return tr("The config file is empty");
    case ReadResult::TooLarge: return tr("The config file is larger than 64 KB");
    case ReadResult::Ok: break;
  }
  return {};
}

QString exportPath(const QString& folder, const QString& deviceName, const QDateTime& when) {
  const QString stem = QStringLiteral("Cfg_") +
                       PathSanitizer::safeComponent(deviceName, QStringLiteral("device")) + QLatin1Char('_') +
                       when.toString(QStringLiteral("yyyyMMddhhmm"));
  return UniqueFilePath::make(folder, stem, QStringLiteral("_.cfg"));
}

QString exportStem(const QString& deviceText, const QDateTime& when) {
  const QString time = when.toString(QStringLiteral("yyyyMMddhhmm"));
  const QString safe = PathSanitizer::safeComponent(deviceText, QString());
  return safe.isEmpty() ? QStringLiteral("Cfg_") + time
                        : QStringLiteral("Cfg_") + safe + QLatin1Char('_') + time;
}

bool write(const QString& path, const char* data, int length) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
  const bool whole = file.write(data, length) == length && file.flush();
  if (!whole) file.remove();
  return whole;
}

}  // namespace ConfigTransferFile
