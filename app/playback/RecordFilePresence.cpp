#include "RecordFilePresence.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstring>

#include "widgets/messages/FancyMessageBox.h"

namespace RecordFilePresence {

bool check(const QString& path) {
  if (!path.isEmpty() && QFileInfo(path).isFile()) return true;
  FancyMessageBox::showMessage(
      QCoreApplication::translate("RecordFilePresence", "The record file no longer exists:") +
      QLatin1Char(' ') + path);
  return false;
}

bool checkLocal(const QList<Kelm_RecordInfo>& records) {
  for (const Kelm_RecordInfo& r : records) {
    if (r.Origin != 0) continue;
    if (!check(QString::fromLocal8Bit(r.FileName, qsizetype(strnlen(r.FileName, sizeof r.FileName)))))
      return false;
  }
  return true;
}

}  // namespace RecordFilePresence
