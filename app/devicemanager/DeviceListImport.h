// Reading back a device-list file (root "DeviceManager", one "Device"
// element per device, every value an attribute; written by
// DeviceListExport) and adding its devices through the facade.
//
// The file comes from another PC: it is checked whole before anything is
// added. An unreadable, oversized, non-XML or rootless file, or one whose
// device lacks an attribute, carries a non-number where a number belongs or
// a password that does not decode, is refused with a clear message and no
// device changes. Devices the engine refuses are skipped and logged; the
// engine's device limit stops the import.
// Threads: GUI thread (the facade); parse is a plain function (any thread).
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class CGlobalLogic;

namespace DeviceListImport {

// A device list of 1000 devices takes well under 1 MB.
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
// Login type of a device added by cloud serial, and what its ID gets.
constexpr int kCloudSerialLogin = 2;
inline const QString kCloudIdSuffix = QStringLiteral("_000000000000");

struct Entry {
  int groupId = 0;
  QString groupName;
  QString address;
  QString name;
  int port = 0;
  QString serial;
  QString user;
  QString password;
  int loginType = 0;
  int vendor = 0;
  int channels = 0;
  int deviceType = 0;
};

// The devices of a file's text, or nullopt with the reason in error.
std::optional<std::vector<Entry>> parse(const QByteArray& xml, QString* error);

enum class Status { Imported, Unreadable, TooLarge, Damaged, LimitReached };

struct Outcome {
  Status status = Status::Imported;
  int imported = 0;
  int skipped = 0;
  QString detail;
};

// Reads, checks and adds; afterDevice runs after each add (the GUI keeps
// its events flowing).
Outcome importFile(const QString& path, CGlobalLogic& logic, const std::function<void()>& afterDevice = {});
// The notice an outcome gives, translated.
QString notice(const Outcome& outcome);

// The file dialogs of the device manager, replaceable by tests: (caption,
// start, filter) -> path, (caption, start) -> folder; empty when cancelled.
struct FileChooser {
  std::function<QString(const QString&, const QString&, const QString&)> open;
  std::function<QString(const QString&, const QString&, const QString&)> save;
  std::function<QString(const QString&, const QString&)> folder;
};
FileChooser& fileChooser();

}  // namespace DeviceListImport
