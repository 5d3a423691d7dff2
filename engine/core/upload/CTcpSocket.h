// The log upload client: sends one text message to a TCP server and
// expects a one-line answer that contains "1" after its first character.
// A wrong answer makes it send the message again (at most kMaxResends
// times); a connection error, or a server that stays silent past the answer
// time-out, makes it connect again (at most kMaxReconnects times). Each sent
// message and each answer is recorded in UploadLog/Log.txt under the
// application folder.
//
// The engine has no widgets: a failure's warning ("send failed", "can not
// creat log.txt", "Upload failed", "Connect failed") goes to the log and to
// the warning handler, which the program may show.
//
// Threads: upload() runs the whole exchange on the calling thread and
// blocks it; every wait is bounded by a deadline on the monotonic clock,
// and cancel() (any thread) makes a running upload return at once. The
// object is used by one upload at a time.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>

class CTcpSocket {
 public:
  // How often the message is sent again after a wrong answer, and how
  // often a connection is made again after an error.
  static constexpr int kMaxResends = 3;
  static constexpr int kMaxReconnects = 3;
  // A log server on the network accepts a connection well within this.
  static constexpr std::chrono::milliseconds kConnectTimeout{5000};
  // A server that has not answered by then is taken as gone.
  static constexpr std::chrono::milliseconds kAnswerTimeout{10000};
  // An answer is one short line; more than this without a line end is not
  // an answer.
  static constexpr int kMaxAnswerBytes = 64 * 1024;

  enum class Result { Uploaded, SendFailed, UploadFailed, ConnectFailed, Cancelled };

  using WarningHandler = std::function<void(const QString& text)>;
  using Clock = std::function<QDateTime()>;

  // host: address or name; port: decimal text; message: the text to send.
  CTcpSocket(QString host, QString port, QString message);
  ~CTcpSocket();
  CTcpSocket(const CTcpSocket&) = delete;
  CTcpSocket& operator=(const CTcpSocket&) = delete;

  void setWarningHandler(WarningHandler handler) { m_warning = std::move(handler); }
  // Where Log.txt is written (default: UploadLog under the application
  // folder) and the time stamp of its entries (tests).
  void setRecordFolder(const QString& folder) { m_recordFolder = folder; }
  void setClock(Clock clock) { m_clock = std::move(clock); }
  void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds answer);

  // Connects, sends, waits for the answer, resends and reconnects as above.
  Result upload();
  // Makes a running upload() return Cancelled promptly; any thread.
  void cancel();

  // Whether an answer line accepts the upload: a "1" after its first
  // character.
  static bool answerAccepted(const QByteArray& line);
  // The bytes sent for a message: one Latin-1 byte per character, "?" for a
  // character outside Latin-1.
  static QByteArray wireBytes(const QString& message);

 private:
  enum class Step { Done, Wrong, ConnectionLost, SendFailed, Cancelled };

  int connectToServer();  // a socket, or -1
  Step exchange(int fd);  // send, then read answers until accepted or failed
  bool sendMessage(int fd);
  Step readAnswer(int fd, QByteArray& pending, QByteArray& answer);
  bool waitFor(int fd, short events, std::chrono::steady_clock::time_point deadline, Step& why);
  bool appendRecord(const QByteArray& text);
  void warn(const char* text);

  const QString m_host;
  const QString m_port;
  const QString m_message;
  QString m_recordFolder;
  Clock m_clock;
  WarningHandler m_warning;
  std::chrono::milliseconds m_connectTimeout = kConnectTimeout;
  std::chrono::milliseconds m_answerTimeout = kAnswerTimeout;
  int m_wakePipe[2] = {-1, -1};  // cancel() writes to [1]; waits watch [0]
  std::atomic<bool> m_cancelled{false};
};
