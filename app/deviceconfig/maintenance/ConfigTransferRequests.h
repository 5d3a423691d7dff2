// The file transfers of the maintenance pages, between the bound device (or
// the camera behind its channel) and this computer, in the 65,604-byte
// transfer record: a 32-bit length, a 64-byte name, then 64 KiB that hold
// either a file's content or a file's path here.
//
// An export is a read whose request already carries the destination path
// (or nothing, when the device answers with the content); an import is a
// save of the record. This object asks the router for them as their asker,
// so their answers come back here and never reach a page's own record
// handling: exported() for every answer of an export, a failed read
// included (result 0 or below, record empty), imported() for every import
// result. GUI thread only.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <climits>
#include <functional>

class DeviceConfigRouter;
class QWidget;

class ConfigTransferRequests : public QObject {
  Q_OBJECT

 public:
  static constexpr int kSize = 65604;
  static constexpr int kNameAt = 4;
  static constexpr int kNameSize = 64;
  static constexpr int kDataAt = 68;
  static constexpr int kDataSize = kSize - kDataAt;

  explicit ConfigTransferRequests(QObject* parent = nullptr);

  // Asks for a file to open (filter given) or a folder (filter empty):
  // (parent, title, filter) -> the path, empty when cancelled.
  using FileChooser = std::function<QString(QWidget*, const QString&, const QString&)>;
  // The toolkit's dialogs, starting at "/".
  static QString chooseWithDialog(QWidget* parent, const QString& title, const QString& filter);

  // The record of an import by path (the file's size and path), the file
  // only looked at, never opened for writing; empty for a path that names
  // no readable, non-empty file or does not fit the record.
  static QByteArray importRecordFor(const QString& path);
  // Shows an import's result (success, also for -100, which then asks the
  // operator to restart the device); true when the device is restarting.
  static bool announceImport(long device, int result, const QString& success, const QString& failure);
  // Its two parts: the notice of the result, and the restart question a
  // -100 asks (true when the device is restarting).
  static QString importNotice(int result, const QString& success, const QString& failure);
  static bool askRestartAfter(long device, int result);

  // A zeroed record with path in the data area; empty when the path does
  // not fit it with its terminating zero.
  static QByteArray withPath(const QString& path, quint32 length = 0);
  // The length an answer states, held to the data area (0 for a record of
  // another size).
  static int statedLength(const QByteArray& record);
  // The name an export answer gives, read within its field.
  static QString answerName(const QByteArray& record);

  // Sends the read of type with request as its record; false when nothing
  // was sent (no router, no bound device, too many waiting), which has been
  // answered through exported() already.
  // channel: of the bound device, the bound one unless given.
  static constexpr int kBoundChannel = INT_MIN;
  bool requestExport(int type, const QByteArray& request, int channel = kBoundChannel);
  // Sends record as a save of type; false when nothing was sent, which has
  // been answered through imported() already.
  bool sendImport(int type, const QByteArray& record, int channel = kBoundChannel);

 signals:
  void exported(long device, int channel, int type, const QByteArray& record, int result);
  void imported(long device, int channel, int type, int result);

 private:
  DeviceConfigRouter* connectedRouter();

  QPointer<DeviceConfigRouter> m_router;
  bool m_answered = false;  // the router answered the export being sent
};
