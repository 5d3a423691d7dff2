#include "CloudRequest.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace skylop {
namespace {

QJsonObject accountObject(const CloudAccount& a) {
  return QJsonObject{{QStringLiteral("name"), a.name}, {QStringLiteral("password"), a.password}};
}

QByteArray body(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

}  // namespace

QByteArray CloudRequest::addDevice(const CloudAccount& account, const CloudDevice& d) {
  const QJsonObject device{{QStringLiteral("serial"), d.serial},   {QStringLiteral("name"), d.name},
                           {QStringLiteral("address"), d.address}, {QStringLiteral("port"), d.port},
                           {QStringLiteral("user"), d.userName},   {QStringLiteral("password"), d.password}};
  return body({{QStringLiteral("account"), accountObject(account)}, {QStringLiteral("device"), device}});
}

QByteArray CloudRequest::changeDevice(const CloudAccount& account, const CloudDevice& d) {
  const QJsonObject device{{QStringLiteral("serial"), d.serial},
                           {QStringLiteral("name"), d.name},
                           {QStringLiteral("user"), d.userName},
                           {QStringLiteral("password"), d.password}};
  return body({{QStringLiteral("account"), accountObject(account)}, {QStringLiteral("device"), device}});
}

QByteArray CloudRequest::deleteDevice(const CloudAccount& account, const QString& serial) {
  const QJsonObject device{{QStringLiteral("serial"), serial}};
  return body({{QStringLiteral("account"), accountObject(account)}, {QStringLiteral("device"), device}});
}

QByteArray CloudRequest::testUpdate(const UpdateQuestion& q) {
  return body({{QStringLiteral("version"), q.version},
               {QStringLiteral("kind"), q.kind},
               {QStringLiteral("buildDate"), q.buildDate},
               {QStringLiteral("mode"), q.mode}});
}

}  // namespace skylop
