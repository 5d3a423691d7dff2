#include "maintenance/ConfigTransferRequests.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "KelmClient.h"
#include "binding/RecordBytes.h"
#include "framework/ConfigResultTexts.h"
#include "framework/DeviceConfigRouter.h"
#include "widgets/messages/FancyMessageBox.h"

ConfigTransferRequests::ConfigTransferRequests(QObject* parent) : QObject(parent) {}

QString ConfigTransferRequests::chooseWithDialog(QWidget* parent, const QString& title,
                                                 const QString& filter) {
  if (filter.isEmpty()) return QFileDialog::getExistingDirectory(parent, title, QStringLiteral("/"));
  return QFileDialog::getOpenFileName(parent, title, QStringLiteral("/"), filter);
}

QByteArray ConfigTransferRequests::importRecordFor(const QString& path) {
  const QFileInfo file(path);
  QFile readable(path);
  // An empty file would move nothing; a read-only one is as good as any.
  if (!file.isFile() || file.size() <= 0 || file.size() > qint64(UINT32_MAX) ||
      !readable.open(QIODevice::ReadOnly))
    return QByteArray();
  return withPath(path, quint32(file.size()));
}

QString ConfigTransferRequests::importNotice(int result, const QString& success, const QString& failure) {
  return result > 0 || result == ConfigResultTexts::kResultRebootNeeded ? success : failure;
}

bool ConfigTransferRequests::askRestartAfter(long device, int result) {
  DeviceConfigRouter* router = DeviceConfigRouter::current();
  return result == ConfigResultTexts::kResultRebootNeeded && router && router->askRestart(int(device));
}

bool ConfigTransferRequests::announceImport(long device, int result, const QString& success,
                                            const QString& failure) {
  FancyMessageBox::showMessage(importNotice(result, success, failure));
  return askRestartAfter(device, result);
}

QByteArray ConfigTransferRequests::withPath(const QString& path, quint32 length) {
  const QByteArray bytes = path.toUtf8();
  if (bytes.isEmpty() || bytes.size() >= kDataSize || bytes.contains('\0')) return QByteArray();
  QByteArray record(kSize, '\0');
  RecordBytes::writeInt(record.data(), kSize, 0, 4, length);
  std::memcpy(record.data() + kDataAt, bytes.constData(), size_t(bytes.size()));
  return record;
}

int ConfigTransferRequests::statedLength(const QByteArray& record) {
  if (record.size() != kSize) return 0;
  const int64_t stated = RecordBytes::readInt(record.constData(), kSize, 0, 4, true);
  // The device says how much of the area it filled: never more than the area.
  return stated < 0 ? 0 : int(std::min<int64_t>(stated, kDataSize));
}

QString ConfigTransferRequests::answerName(const QByteArray& record) {
  if (record.size() != kSize) return QString();
  return RecordBytes::readText(record.constData(), kSize, kNameAt, kNameSize);
}

DeviceConfigRouter* ConfigTransferRequests::connectedRouter() {
  DeviceConfigRouter* router = DeviceConfigRouter::current();
  if (!router || router == m_router) return router;
  if (m_router) disconnect(m_router, nullptr, this, nullptr);
  m_router = router;
  connect(router, &DeviceConfigRouter::updateDeviceExportConfig, this,
          [this](long device, int channel, int type, const QByteArray& record, int result, QObject* asker) {
            if (asker == this) emit exported(device, channel, type, record, result);
          });
  // A read refused or failed: the export's end as well.
  connect(router, &DeviceConfigRouter::notifyUpdateConfigResult, this,
          [this](int type, int result, QObject* asker) {
            if (asker != this || !m_router) return;
            m_answered = true;
            emit exported(m_router->currentDevice(), m_router->currentChannel(), type, QByteArray(),
                          result > 0 ? 0 : result);
          });
  connect(router, &DeviceConfigRouter::updateDeviceImportConfigResult, this,
          [this](long device, int channel, int type, int result, QObject* asker) {
            if (asker == this) emit imported(device, channel, type, result);
          });
  return router;
}

bool ConfigTransferRequests::requestExport(int type, const QByteArray& request, int channel) {
  DeviceConfigRouter* router = connectedRouter();
  m_answered = false;
  const bool sent =
      router && router->requestFilled(this, type, request,
                                      channel == kBoundChannel ? DeviceConfigRouter::kBoundChannel : channel);
  // Every export ends in one answer, a request that never went out too.
  if (!sent && !m_answered)
    emit exported(router ? router->currentDevice() : 0, router ? router->currentChannel() : 0, type,
                  QByteArray(), KELM_ERR_FAILED);
  return sent;
}

bool ConfigTransferRequests::sendImport(int type, const QByteArray& record, int channel) {
  DeviceConfigRouter* router = connectedRouter();
  const bool sent = router && router->saveConfigTo(
                                  this, type, channel == kBoundChannel ? router->currentChannel() : channel,
                                  record.constData(), int(record.size()));
  if (!sent)
    emit imported(router ? router->currentDevice() : 0, router ? router->currentChannel() : 0, type,
                  KELM_ERR_FAILED);
  return sent;
}
