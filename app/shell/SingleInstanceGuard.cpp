#include "shell/SingleInstanceGuard.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include "shell/ShellLog.h"

namespace {
// Longest request read from a connection; anything longer is not a request.
constexpr qint64 kMaxRequestBytes = 16;
// Hex digits of the data root's hash in the socket name (the name must stay
// short: socket paths are limited to about 100 bytes).
constexpr int kNameHashDigits = 16;
}  // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& applicationName, const QString& dataRoot,
                                         QObject* parent)
    : QObject(parent) {
  const QString root = QDir(dataRoot).absolutePath();
  m_lockPath = root + QLatin1Char('/') + applicationName + QStringLiteral(".lock");
  const QByteArray hash = QCryptographicHash::hash((root + QLatin1Char('\n') + applicationName).toUtf8(),
                                                   QCryptographicHash::Sha256)
                              .toHex()
                              .left(kNameHashDigits);
  m_serverName =
      QStringLiteral("%1-%2-%3").arg(applicationName.left(32)).arg(getuid()).arg(QString::fromLatin1(hash));
}

SingleInstanceGuard::~SingleInstanceGuard() { release(); }

bool SingleInstanceGuard::isHeld() const { return m_lock && m_lock->isLocked(); }

SingleInstanceGuard::Result SingleInstanceGuard::acquire() {
  if (isHeld()) return Result::First;
  QDir().mkpath(QFileInfo(m_lockPath).absolutePath());
  m_lock = std::make_unique<QLockFile>(m_lockPath);
  // Staleness by owner only: a lock of a running owner never expires, a lock
  // of an owner that is gone is taken over at once.
  m_lock->setStaleLockTime(0);
  if (!m_lock->tryLock(0)) {
    const QLockFile::LockError error = m_lock->error();
    m_lock.reset();
    if (error == QLockFile::LockFailedError) return Result::Second;
    qCWarning(lcShell) << "SingleInstanceGuard: cannot make the lock file" << m_lockPath;
    return Result::Failed;
  }
  // A socket left by a crashed owner would make listen fail.
  QLocalServer::removeServer(m_serverName);
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  connect(m_server, &QLocalServer::newConnection, this, &SingleInstanceGuard::onNewConnection);
  if (!m_server->listen(m_serverName))
    qCWarning(lcShell) << "SingleInstanceGuard: cannot listen on" << m_serverName << m_server->errorString()
                       << "; a second start will not raise this one";
  return Result::First;
}

void SingleInstanceGuard::onNewConnection() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      // The request may arrive in pieces; wait for all of it.
      if (socket->bytesAvailable() < qint64(sizeof(kRaiseRequest) - 1)) return;
      const QByteArray request = socket->read(kMaxRequestBytes);
      if (request == QByteArray(kRaiseRequest)) {
        qCInfo(lcShell) << "SingleInstanceGuard: a second start asks this instance to come to the front";
        emit raiseRequested();
      }
      socket->disconnectFromServer();
    });
  }
}

bool SingleInstanceGuard::requestRaise() {
  QLocalSocket socket;
  socket.connectToServer(m_serverName);
  if (!socket.waitForConnected(kRequestTimeoutMs)) {
    qCWarning(lcShell) << "SingleInstanceGuard: the running instance cannot be reached:"
                       << socket.errorString();
    return false;
  }
  socket.write(kRaiseRequest, sizeof(kRaiseRequest) - 1);
  const bool written = socket.waitForBytesWritten(kRequestTimeoutMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kRequestTimeoutMs);
  return written;
}

void SingleInstanceGuard::release() {
  if (m_server) {
    m_server->close();
    delete m_server;
    m_server = nullptr;
  }
  if (m_lock) {
    m_lock->unlock();
    m_lock.reset();
  }
}
