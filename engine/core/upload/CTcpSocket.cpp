#include "core/upload/CTcpSocket.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>

#include "core/CoreLog.h"
#include "kelmconf/KelmPaths.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// The system's own texts of the warnings, translated in this context.
constexpr const char* kContext = "CTcpSocket";
constexpr const char* kSendFailed = QT_TRANSLATE_NOOP("CTcpSocket", "send failed");
constexpr const char* kNoRecordFile = QT_TRANSLATE_NOOP("CTcpSocket", "can not creat log.txt");
constexpr const char* kUploadFailed = QT_TRANSLATE_NOOP("CTcpSocket", "Upload failed");
constexpr const char* kConnectFailed = QT_TRANSLATE_NOOP("CTcpSocket", "Connect failed");

constexpr const char* kTimeFormat = "yyyy-MM-dd hh:mm:ss";

int remainingMs(SteadyClock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  return left <= 0 ? 0 : int(std::min<long long>(left, 60 * 60 * 1000));
}

// The line without its line end.
QByteArray withoutLineEnd(QByteArray line) {
  while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  return line;
}

}  // namespace

CTcpSocket::CTcpSocket(QString host, QString port, QString message)
    : m_host(std::move(host)),
      m_port(std::move(port)),
      m_message(std::move(message)),
      m_recordFolder(KelmPaths::appDir() + QStringLiteral("/UploadLog")),
      m_clock([] { return QDateTime::currentDateTime(); }) {
  if (::pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) m_wakePipe[0] = m_wakePipe[1] = -1;
}

CTcpSocket::~CTcpSocket() {
  for (int fd : m_wakePipe)
    if (fd >= 0) ::close(fd);
}

void CTcpSocket::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds answer) {
  m_connectTimeout = connect;
  m_answerTimeout = answer;
}

void CTcpSocket::cancel() {
  m_cancelled = true;
  if (m_wakePipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wakePipe[1], &byte, 1);
  }
}

bool CTcpSocket::answerAccepted(const QByteArray& line) { return line.indexOf('1', 1) > 0; }

QByteArray CTcpSocket::wireBytes(const QString& message) { return message.toLatin1(); }

// ---- The exchange ---------------------------------------------------------------

CTcpSocket::Result CTcpSocket::upload() {
  int reconnects = 0;
  for (;;) {
    if (m_cancelled) return Result::Cancelled;
    const int fd = connectToServer();
    const Step step = fd < 0 ? (m_cancelled ? Step::Cancelled : Step::ConnectionLost) : exchange(fd);
    if (fd >= 0) ::close(fd);
    switch (step) {
      case Step::Done: return Result::Uploaded;
      case Step::SendFailed: return Result::SendFailed;
      case Step::Wrong: return Result::UploadFailed;
      case Step::Cancelled: return Result::Cancelled;
      case Step::ConnectionLost: break;
    }
    if (reconnects >= kMaxReconnects) {
      warn(kConnectFailed);
      return Result::ConnectFailed;
    }
    ++reconnects;
  }
}

int CTcpSocket::connectToServer() {
  bool ok = false;
  const uint port = m_port.toUInt(&ok);
  if (!ok || port == 0 || port > 65535) {
    qCWarning(lcCore) << "CTcpSocket::connectToServer: the port is not a port number";
    return -1;
  }
  // Only addresses: a name lookup would block without a deadline.
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (::getaddrinfo(m_host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found) != 0) {
    qCWarning(lcCore) << "CTcpSocket::connectToServer: the server is not given as an address";
    return -1;
  }
  const auto deadline = SteadyClock::now() + m_connectTimeout;
  int result = -1;
  for (addrinfo* a = found; a && result < 0 && !m_cancelled; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    bool connected = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
    if (!connected && errno == EINPROGRESS) {
      Step why;
      int error = 0;
      socklen_t length = sizeof(error);
      connected = waitFor(fd, POLLOUT, deadline, why) &&
                  ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    if (connected) {
      result = fd;
    } else {
      ::close(fd);
    }
  }
  ::freeaddrinfo(found);
  return result;
}

CTcpSocket::Step CTcpSocket::exchange(int fd) {
  int sendAttempts = 0;
  if (!sendMessage(fd)) return m_cancelled ? Step::Cancelled : Step::SendFailed;
  QByteArray pending;
  for (;;) {
    QByteArray answer;
    const Step step = readAnswer(fd, pending, answer);
    if (step != Step::Done) return step;
    Step outcome = Step::Done;
    bool resent = false;
    if (!answerAccepted(answer)) {
      if (sendAttempts >= kMaxResends) {
        warn(kUploadFailed);
        outcome = Step::Wrong;
      } else {
        if (!sendMessage(fd)) return m_cancelled ? Step::Cancelled : Step::SendFailed;
        ++sendAttempts;
        resent = true;
      }
    }
    if (!appendRecord("Result:" + answer + '\n')) warn(kNoRecordFile);
    if (!resent) return outcome;
  }
}

bool CTcpSocket::sendMessage(int fd) {
  const QByteArray bytes = wireBytes(m_message);
  const auto deadline = SteadyClock::now() + m_answerTimeout;
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
    if (n > 0) {
      sent += n;
      continue;
    }
    Step why;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, POLLOUT, deadline, why)) continue;
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  if (sent < bytes.size()) {
    if (!m_cancelled) warn(kSendFailed);
    return false;
  }
  const QByteArray entry =
      m_clock().toString(QLatin1String(kTimeFormat)).toUtf8() + ":\nMsg:" + m_message.toUtf8() + '\n';
  if (!appendRecord(entry)) warn(kNoRecordFile);
  return true;
}

CTcpSocket::Step CTcpSocket::readAnswer(int fd, QByteArray& pending, QByteArray& answer) {
  const auto deadline = SteadyClock::now() + m_answerTimeout;
  for (;;) {
    const qsizetype end = pending.lastIndexOf('\n');
    if (end >= 0) {
      // Every line that is there: the last one is the answer.
      const QByteArray lines = pending.left(end);
      pending.remove(0, end + 1);
      answer = withoutLineEnd(lines.mid(lines.lastIndexOf('\n') + 1));
      return Step::Done;
    }
    if (pending.size() > kMaxAnswerBytes) return Step::ConnectionLost;
    Step why = Step::ConnectionLost;
    if (!waitFor(fd, POLLIN, deadline, why)) {
      if (why == Step::ConnectionLost) qCWarning(lcCore) << "CTcpSocket: no answer from the server in time";
      return why;
    }
    char buffer[4096];
    const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
    if (n > 0) {
      pending.append(buffer, n);
    } else if (n == 0) {
      if (pending.isEmpty()) return Step::ConnectionLost;
      answer = withoutLineEnd(pending);  // the server's last words, without a line end
      pending.clear();
      return Step::Done;
    } else if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
      return Step::ConnectionLost;
    }
  }
}

bool CTcpSocket::waitFor(int fd, short events, SteadyClock::time_point deadline, Step& why) {
  for (;;) {
    if (m_cancelled) {
      why = Step::Cancelled;
      return false;
    }
    pollfd fds[2] = {{fd, events, 0}, {m_wakePipe[0], POLLIN, 0}};
    const int n = ::poll(fds, m_wakePipe[0] >= 0 ? 2 : 1, remainingMs(deadline));
    if (n < 0 && errno == EINTR) continue;
    if (m_cancelled) {
      why = Step::Cancelled;
      return false;
    }
    if (n > 0 && (fds[0].revents & (events | POLLERR | POLLHUP))) return true;
    if (n <= 0 && SteadyClock::now() >= deadline) {
      why = Step::ConnectionLost;
      return false;
    }
    if (n < 0) {
      why = Step::ConnectionLost;
      return false;
    }
  }
}

// ---- Record file and warnings -------------------------------------------------------

bool CTcpSocket::appendRecord(const QByteArray& text) {
  if (!QDir().mkpath(m_recordFolder)) return false;
  QFile file(m_recordFolder + QStringLiteral("/Log.txt"));
  if (!file.open(QIODevice::Append | QIODevice::ReadWrite | QIODevice::Text)) return false;
  return file.write(text) == text.size();
}

void CTcpSocket::warn(const char* text) {
  const QString shown = QCoreApplication::translate(kContext, text);
  qCWarning(lcCore).noquote() << "CTcpSocket:" << shown;
  if (m_warning) m_warning(shown);
}
