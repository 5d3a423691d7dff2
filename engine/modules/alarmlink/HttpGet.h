// The alarm-link poller's HTTP client: one GET at a time, waited for on the
// calling thread with a deadline and a stop check, the answer read as alarm
// records (AlarmReply).
//
// Threads: made, used and destroyed on one thread (the poller's); its
// network manager lives there.
#pragma once

#include <QByteArray>
#include <QObject>
#include <chrono>
#include <memory>

#include "modules/alarmlink/IAlarmRecordSource.h"

class QNetworkAccessManager;

class HttpGet : public QObject, public IAlarmRecordSource {
 public:
  // A service slower than this is treated as not answering; the poll after
  // the next interval asks again.
  static constexpr std::chrono::milliseconds kDeadline{10000};
  // How often a waiting GET looks at the stop flag.
  static constexpr std::chrono::milliseconds kStopCheck{50};
  // Largest answer read: 64 records fit many times over.
  static constexpr qint64 kMaxReplyBytes = 256 * 1024;

  explicit HttpGet(QObject* parent = nullptr);
  ~HttpGet() override;

  // The body of a successful GET; false on any failure, an answer larger than
  // kMaxReplyBytes, the deadline or stop.
  bool get(const QString& url, const std::atomic<bool>& stop, QByteArray* body);

  std::optional<std::vector<AlarmRecord>> fetch(const QString& url, const std::atomic<bool>& stop) override;

 private:
  std::unique_ptr<QNetworkAccessManager> m_manager;
};
