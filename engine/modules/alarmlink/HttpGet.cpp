#include "modules/alarmlink/HttpGet.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "modules/ModulesLog.h"
#include "modules/alarmlink/AlarmReply.h"

HttpGet::HttpGet(QObject* parent) : QObject(parent), m_manager(std::make_unique<QNetworkAccessManager>()) {}

HttpGet::~HttpGet() = default;

bool HttpGet::get(const QString& url, const std::atomic<bool>& stop, QByteArray* body) {
  const QUrl target(url);
  if (!target.isValid() ||
      (target.scheme() != QLatin1String("http") && target.scheme() != QLatin1String("https")))
    return false;
  QNetworkRequest request(target);
  request.setTransferTimeout(int(kDeadline.count()));
  std::unique_ptr<QNetworkReply> reply(m_manager->get(request));
  QEventLoop loop;
  QTimer check;
  check.setInterval(int(kStopCheck.count()));
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (stop.load()) reply->abort();
  });
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // A reply larger than any answer is cut off rather than read whole.
  QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
    if (received > kMaxReplyBytes) reply->abort();
  });
  check.start();
  if (!reply->isFinished()) loop.exec();
  if (reply->error() != QNetworkReply::NoError) {
    qCDebug(lcAlarmLink) << "HttpGet::get: no answer:" << reply->errorString();
    return false;
  }
  const QByteArray data = reply->read(kMaxReplyBytes + 1);
  if (data.size() > kMaxReplyBytes) return false;
  if (body) *body = data;
  return true;
}

std::optional<std::vector<AlarmRecord>> HttpGet::fetch(const QString& url, const std::atomic<bool>& stop) {
  QByteArray body;
  if (!get(url, stop, &body)) return std::nullopt;
  auto records = AlarmReply::parse(std::string_view(body.constData(), size_t(body.size())));
  if (!records) qCWarning(lcAlarmLink) << "HttpGet::fetch: the alarm service's answer is malformed";
  return records;
}
