#include "core/services/CAppVersionInfo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/services/IUpdateCheck.h"
#include "core/services/ServicesLog.h"

namespace {
// The year part that the update service expects in the asked version.
constexpr unsigned kUpdateSeries = 20;

std::mutex g_instanceMutex;
std::unique_ptr<CAppVersionInfo> g_instance;
QString g_appDir;
IUpdateCheck* g_check = nullptr;

QString fieldText(const char* field, size_t size) {
  const void* end = std::memchr(field, 0, size);
  return QString::fromUtf8(field, end ? static_cast<const char*>(end) - field : static_cast<qsizetype>(size));
}
}  // namespace

CAppVersionInfo* CAppVersionInfo::Instance() {
  std::lock_guard lock(g_instanceMutex);
  if (!g_instance) {
    g_instance = std::make_unique<CAppVersionInfo>(g_appDir, g_check);
    g_instance->start();
  }
  return g_instance.get();
}

void CAppVersionInfo::UnInstance() {
  std::unique_ptr<CAppVersionInfo> instance;
  {
    std::lock_guard lock(g_instanceMutex);
    instance.swap(g_instance);
  }
}

void CAppVersionInfo::setEnvironment(const QString& appDir, IUpdateCheck* check) {
  std::lock_guard lock(g_instanceMutex);
  g_appDir = appDir;
  g_check = check;
}

CAppVersionInfo::CAppVersionInfo(const QString& appDir, IUpdateCheck* check,
                                 std::chrono::milliseconds passInterval, QObject* parent)
    : QThread(parent), m_appDir(appDir), m_check(check), m_passInterval(passInterval) {
  const QString path = appDir + QStringLiteral("/version.txt");
  m_versionFileFound = QFileInfo::exists(path);
  m_appInfo = VersionFile::read(path, QStringLiteral("info"));
  m_recordPlanInfo = VersionFile::read(path, QStringLiteral("RecordPlanInfo"));
}

CAppVersionInfo::~CAppVersionInfo() {
  stopChecking();
  if (!wait(QDeadlineTimer(kStopWait))) {
    qCWarning(lcServices) << "CAppVersionInfo: waiting for an update check in progress";
    wait();
  }
}

AppVersionRecord CAppVersionInfo::updateInfo() const {
  std::lock_guard lock(m_mutex);
  return m_updateInfo;
}

bool CAppVersionInfo::isUpdatePending() const {
  std::lock_guard lock(m_mutex);
  return m_updatePending;
}

void CAppVersionInfo::stopChecking() {
  {
    std::lock_guard lock(m_mutex);
    m_checking = false;
  }
  m_wake.notify_all();
}

void CAppVersionInfo::run() {
  int counter = kPassesPerCheck - kFirstCheckAfter;
  for (;;) {
    if (counter++ == kPassesPerCheck) {
      if (checkVersion() && m_appInfo.updatable) emit updarad(true);
      counter = 0;
    }
    std::unique_lock lock(m_mutex);
    if (m_wake.wait_for(lock, m_passInterval, [this] { return !m_checking; })) return;
  }
}

bool CAppVersionInfo::checkVersion() {
  Kelm_UpdateInfo info;
  std::memset(&info, 0, sizeof info);
  const auto& n = m_appInfo.versionNumbers;
  std::snprintf(info.Version, sizeof info.Version, "%d.%u.%u.%u", static_cast<int>(n[0]) - 1, kUpdateSeries,
                n[2], n[3]);
  const bool found = m_check && m_check->checkUpdate(info);

  AppVersionRecord update;
  const QStringList parts =
      fieldText(info.Version, sizeof info.Version).split(QLatin1Char('.'), Qt::SkipEmptyParts);
  const auto part = [&](int i) { return i < parts.size() ? parts[i].toUInt() : 0u; };
  update.versionNumbers = {n[0], kUpdateSeries, part(2), part(3), 0};
  update.updateName = fieldText(info.Name, sizeof info.Name);
  update.whatsNew = fieldText(info.Description, sizeof info.Description);
  update.version = QStringLiteral("V%1.%2.%3.%4")
                       .arg(update.versionNumbers[0])
                       .arg(update.versionNumbers[1])
                       .arg(update.versionNumbers[2])
                       .arg(update.versionNumbers[3]);
  {
    std::lock_guard lock(m_mutex);
    m_updatePending = found;
    m_updateInfo = update;
  }
  ++m_checksDone;
  return found;
}

bool CAppVersionInfo::runUpdate() {
  AppVersionRecord update;
  {
    std::lock_guard lock(m_mutex);
    if (!m_updatePending) return false;
    update = m_updateInfo;
    m_updatePending = false;
    m_checking = false;
  }
  m_wake.notify_all();
  qCDebug(lcServices) << "start run update";
  const QString program = m_appDir + QLatin1Char('/') + QLatin1String(kUpdaterName);
  const QString downloads = m_appDir + QStringLiteral("/updates/");
  QDir().mkpath(downloads);
  bool started = false;
  if (!QFileInfo(program).isExecutable()) {
    qCWarning(lcServices) << "the updater" << program << "is missing; the update cannot start";
  } else {
    started = QProcess::startDetached(
        program, {update.updateName, downloads, QCoreApplication::applicationName(), m_appDir});
    if (!started) qCWarning(lcServices) << "the updater" << program << "could not be started";
  }
  emit updarad(false);
  return started;
}
