// Records every signal of an object as text ("updateDeviceStatus(5,1)"), in
// emission order, on whatever thread emits it. Records print as their key
// fields: devices as dev{id}, log entries as log{type,sub,device,channel,
// status,user,info}, record files as rec{device,channel,file}, byte blocks
// as bytes[size:first bytes in hex].
#pragma once

#include <QObject>
#include <QStringList>
#include <mutex>

#include "KelmRecords.h"

namespace facadetest {

// A log entry as the log prints it.
QString logText(const Kelm_LogInfo& entry);

class SignalLog : public QObject {
 public:
  explicit SignalLog(QObject* source);

  QStringList take();
  QStringList all() const;
  // Entries whose signal name is one of names.
  QStringList only(const QStringList& names) const;

  int qt_metacall(QMetaObject::Call call, int id, void** args) override;

 private:
  QObject* m_source;
  std::vector<int> m_signals;  // method index of each connected signal
  mutable std::mutex m_mutex;
  QStringList m_entries;
};

}  // namespace facadetest
