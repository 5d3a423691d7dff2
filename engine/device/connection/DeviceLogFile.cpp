#include "device/connection/DeviceLogFile.h"

#include <QFile>

#include "kelmconf/KelmPaths.h"

QString DeviceLogFile::path() { return KelmPaths::appDir() + QLatin1Char('/') + QLatin1String(kFileName); }

void DeviceLogFile::write(const QString& text) {
  QByteArray bytes = text.toUtf8();
  if (!bytes.endsWith('\n')) bytes.append("\r\n");
  std::lock_guard<std::mutex> lock(m_mutex);
  QFile file(path());
  if (!file.open(QIODevice::Append | QIODevice::WriteOnly)) return;
  file.write(bytes);
}
