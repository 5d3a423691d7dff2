/*
 * Logs every signal of an object as text without a slot written for each one. The constructor
 * connects each signal to a made-up method id of the log, and Qt delivers every emission to
 * qt_metacall, which turns the id back into the signal and prints its arguments through
 * argument(). The connections are direct, so this runs on the emitting thread; the mutex guards
 * the entries, while the signal list is filled in the constructor and only read afterwards.
 */
#include "SignalLog.h"

#include <QByteArray>
#include <QMetaMethod>
#include <QVariant>
#include <QVector>

#include "EventPayload.h"
#include "FacadeTypes.h"

namespace facadetest {

namespace {

// The pointer is untyped, so each cast relies on the type comparison just before it. Types without
// a branch here go through QVariant.
QString argument(const QMetaType& type, void* data) {
  if (type == QMetaType::fromType<Kelm_DeviceInfo>()) {
    return QStringLiteral("dev{%1}").arg(static_cast<Kelm_DeviceInfo*>(data)->ID);
  }
  if (type == QMetaType::fromType<Kelm_LogInfo>()) return logText(*static_cast<Kelm_LogInfo*>(data));
  if (type == QMetaType::fromType<Kelm_RecordInfo>()) {
    const auto* r = static_cast<Kelm_RecordInfo*>(data);
    return QStringLiteral("rec{%1,%2,%3}")
        .arg(r->DeviceID)
        .arg(r->Channel)
        .arg(EventPayload::field(r->FileName));
  }
  if (type == QMetaType::fromType<Kelm_LanDeviceInfo>()) {
    return QStringLiteral("lan{%1}").arg(
        EventPayload::field(static_cast<Kelm_LanDeviceInfo*>(data)->HostName));
  }
  if (type == QMetaType::fromType<Kelm_DeviceGroupInfo>()) {
    const auto* g = static_cast<Kelm_DeviceGroupInfo*>(data);
    return QStringLiteral("group{%1,%2,%3}").arg(g->ID).arg(g->ParentID).arg(EventPayload::field(g->Name));
  }
  if (type == QMetaType::fromType<QByteArray>()) {
    const auto* b = static_cast<QByteArray*>(data);
    // At most four bytes are shown: six bytes starting 01 02 03 04 print as bytes[6:01020304].
    return QStringLiteral("bytes[%1:%2]").arg(b->size()).arg(QString::fromLatin1(b->left(4).toHex()));
  }
  if (type == QMetaType::fromType<QVector<Kelm_AIFaceInfo_CV_Face>>()) {
    return QStringLiteral("faces[%1]").arg(static_cast<QVector<Kelm_AIFaceInfo_CV_Face>*>(data)->size());
  }
  if (type == QMetaType::fromType<QString>()) return QLatin1Char('"') + *static_cast<QString*>(data) + '"';
  const QVariant value(type, data);
  return value.canConvert<QString>() ? value.toString() : QStringLiteral("?");
}

}  // namespace

QString logText(const Kelm_LogInfo& e) {
  // Both texts go in with one arg call, so a "%7" inside the device name is not taken for a place
  // to fill.
  return QStringLiteral("log{%1,%2,%3,%4,%5,%6,%7}")
      .arg(e.LogType)
      .arg(e.SubLogType)
      .arg(e.DeviceID)
      .arg(e.ChannelID)
      .arg(e.Status)
      .arg(EventPayload::field(e.DeviceName), EventPayload::field(e.Info));
}

SignalLog::SignalLog(QObject* source) : m_source(source) {
  const QMetaObject* meta = source->metaObject();
  const int offset = QObject::staticMetaObject.methodCount();
  // Starting behind QObject's own methods leaves out destroyed and objectNameChanged.
  for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
    const QMetaMethod method = meta->method(i);
    if (method.methodType() != QMetaMethod::Signal) continue;
    // Overloads with default arguments appear once per arity; keep the full one.
    if (method.attributes() & QMetaMethod::Cloned) continue;
    // The id uses the list's size before the push below, so the third signal gets offset + 2 and
    // finds its index at m_signals[2].
    QMetaObject::connect(source, i, this, offset + int(m_signals.size()), Qt::DirectConnection, nullptr);
    m_signals.push_back(i);
  }
}

int SignalLog::qt_metacall(QMetaObject::Call call, int id, void** args) {
  id = QObject::qt_metacall(call, id, args);
  // QObject takes its own method count off the id; a negative result means the call was its own.
  if (id < 0 || call != QMetaObject::InvokeMetaMethod) return id;
  if (id < int(m_signals.size())) {
    const QMetaMethod method = m_source->metaObject()->method(m_signals[size_t(id)]);
    QStringList parts;
    // args[0] is the place for a return value, so parameter p is at p + 1.
    for (int p = 0; p < method.parameterCount(); ++p)
      parts << argument(method.parameterMetaType(p), args[p + 1]);
    const QString entry = QString::fromLatin1(method.name()) + '(' + parts.join(',') + ')';
    std::lock_guard lock(m_mutex);
    m_entries << entry;
  }
  return id - int(m_signals.size());
}

QStringList SignalLog::take() {
  std::lock_guard lock(m_mutex);
  return std::exchange(m_entries, {});
}

QStringList SignalLog::all() const {
  std::lock_guard lock(m_mutex);
  return m_entries;
}

QStringList SignalLog::only(const QStringList& names) const {
  QStringList found;
  // all() returns a copy, so the filter runs without the lock.
  for (const QString& e : all()) {
    if (names.contains(e.section('(', 0, 0))) found << e;
  }
  return found;
}

}  // namespace facadetest
