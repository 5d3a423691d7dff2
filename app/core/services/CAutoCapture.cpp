#include "core/services/CAutoCapture.h"

#include <QDir>
#include <QSet>
#include <QTimerEvent>
#include <cstring>
#include <memory>

#include "core/services/CGlobalData.h"
#include "core/services/ICaptureControl.h"
#include "core/services/IDeviceDirectory.h"
#include "core/services/ServicesLog.h"
#include "kelmconf/PathSanitizer.h"
#include "kelmconf/UniqueFilePath.h"

namespace {
constexpr int kMsPerSecond = 1000;
std::unique_ptr<CAutoCapture>& instance() {
  static std::unique_ptr<CAutoCapture> capture;
  return capture;
}
}  // namespace

CAutoCapture* CAutoCapture::Instance() {
  if (!instance()) instance() = std::make_unique<CAutoCapture>();
  return instance().get();
}

void CAutoCapture::UnInstance() { instance().reset(); }

CAutoCapture::~CAutoCapture() {
  if (m_timerId != -1) killTimer(m_timerId);
}

void CAutoCapture::setEngine(ICaptureControl* capture, IDeviceDirectory* devices) {
  m_capture = capture;
  m_devices = devices;
}

void CAutoCapture::onAutoCapture(bool enable, int seconds) {
  if (m_timerId != -1) {
    killTimer(m_timerId);
    m_timerId = -1;
  }
  if (!enable) return;
  // An interval of 0 would capture on every pass of the event loop.
  m_intervalMs = std::max(seconds, 1) * kMsPerSecond;
  m_timerId = startTimer(m_intervalMs);
}

void CAutoCapture::timerEvent(QTimerEvent* event) {
  if (event->timerId() != m_timerId) return QObject::timerEvent(event);
  capturePass();
}

int CAutoCapture::capturePass() {
  if (!m_capture) return 0;
  const QString folder = m_capture->snapshotFolder();
  int captured = 0;
  // The engine writes a picture after it was asked for: a channel that plays
  // in two windows is asked twice within the millisecond that names the
  // file, and the second name must not be the first one again.
  QSet<QString> handedOut;
  const auto taken = [&handedOut](const QString& path) { return handedOut.contains(path); };
  for (const WindowPlayInfo& play : CGlobalData::Instance()->playInfoList()) {
    QString name;
    if (m_devices) {
      if (const auto device = m_devices->device(play.deviceId)) {
        const void* end = std::memchr(device->Name, 0, sizeof device->Name);
        name = QString::fromUtf8(device->Name, end ? static_cast<const char*>(end) - device->Name
                                                   : static_cast<qsizetype>(sizeof device->Name));
      }
    }
    const QString sub =
        PathSanitizer::safeComponent(name, QString()) + QStringLiteral("_%1").arg(play.channel + 1);
    const QString dir = folder + QLatin1Char('/') + sub;
    QDir().mkpath(dir);
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
    const QString file = UniqueFilePath::make(dir, now.toString(QStringLiteral("yyyyMMddhhmmsszzz")),
                                              QStringLiteral(".bmp"), taken);
    handedOut.insert(file);
    if (m_capture->captureWindow(play.window, file))
      ++captured;
    else
      qCDebug(lcServices) << "periodic capture of window" << play.window << "failed; next pass tries again";
  }
  return captured;
}
