#include "DeviceListImport.h"

#include <tinyxml2.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>

#include "CGlobalLogic.h"
#include "DeviceManagerLog.h"
#include "kelmconf/PasswordCodec.h"

namespace DeviceListImport {

namespace {

// The engine's answer when it already holds its maximum of devices.
constexpr int kDeviceLimitResult = -100;
// Longest password a device record holds.
constexpr size_t kPasswordBytes = 64;

QString tr(const char* text) { return QCoreApplication::translate("CDeviceManagerWidget", text); }

bool text(const tinyxml2::XMLElement* e, const char* name, QString* out) {
  const char* value = e->Attribute(name);
  if (!value) return false;
  *out = QString::fromUtf8(value);
  return true;
}

bool number(const tinyxml2::XMLElement* e, const char* name, int* out) {
  const char* value = e->Attribute(name);
  if (!value) return false;
  bool ok = false;
  *out = QByteArray(value).trimmed().toInt(&ok);
  return ok;
}

}  // namespace

std::optional<std::vector<Entry>> parse(const QByteArray& xml, QString* error) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  tinyxml2::XMLDocument doc;
  if (doc.Parse(xml.constData(), size_t(xml.size())) != tinyxml2::XML_SUCCESS)
    return fail(QStringLiteral("not XML (%1)").arg(QString::fromUtf8(doc.ErrorStr())));
  const tinyxml2::XMLElement* root = doc.FirstChildElement("DeviceManager");
  if (!root) return fail(QStringLiteral("no DeviceManager element"));
  std::vector<Entry> entries;
  int position = 0;
  for (const tinyxml2::XMLElement* e = root->FirstChildElement("Device"); e;
       e = e->NextSiblingElement("Device")) {
    ++position;
    Entry entry;
    QString hex;
    const bool complete = number(e, "GroupID", &entry.groupId) && text(e, "GroupName", &entry.groupName) &&
                          text(e, "IP", &entry.address) && text(e, "Name", &entry.name) &&
                          number(e, "Port", &entry.port) && text(e, "SN", &entry.serial) &&
                          text(e, "UserName", &entry.user) && text(e, "Password", &hex) &&
                          number(e, "LoginType", &entry.loginType) && number(e, "Vendor", &entry.vendor) &&
                          number(e, "ChanNum", &entry.channels) && number(e, "DevcType", &entry.deviceType);
    if (!complete)
      return fail(QStringLiteral("device %1 lacks an attribute or has a bad number").arg(position));
    if (!hex.isEmpty()) {
      char plain[kPasswordBytes] = {};
      if (!blowfishDecryptHex(hex.toLatin1().constData(), plain, sizeof plain))
        return fail(QStringLiteral("device %1 has a password that does not decode").arg(position));
      entry.password = QString::fromUtf8(plain);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

Outcome importFile(const QString& path, CGlobalLogic& logic, const std::function<void()>& afterDevice) {
  Outcome outcome;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    qCWarning(lcDeviceManager) << "import: cannot read" << path << file.errorString();
    outcome.status = Status::Unreadable;
    return outcome;
  }
  if (file.size() > kMaxFileBytes) {
    qCWarning(lcDeviceManager) << "import:" << path << "holds" << file.size() << "bytes";
    outcome.status = Status::TooLarge;
    return outcome;
  }
  QString error;
  const auto entries = parse(file.read(kMaxFileBytes + 1), &error);
  if (!entries) {
    qCWarning(lcDeviceManager) << "import:" << path << error;
    outcome.status = Status::Damaged;
    outcome.detail = error;
    return outcome;
  }
  for (const Entry& entry : *entries) {
    int group = 0;
    if (entry.groupId != 0) {
      Kelm_DeviceGroupInfo found{};
      group =
          logic.getGroupInfoByName(entry.groupName, &found) > 0 ? found.ID : logic.addGroup(entry.groupName);
    }
    if (group < 0) {
      // A group that could not be made is no group id.
      qCWarning(lcDeviceManager) << "import: group" << entry.groupName << "could not be made:" << group
                                 << "; skipped" << entry.name;
      ++outcome.skipped;
      continue;
    }
    const QString cloudId =
        entry.loginType == kCloudSerialLogin ? entry.serial + kCloudIdSuffix : entry.serial;
    const int result =
        logic.addDevice(group, entry.loginType, entry.address, entry.port, cloudId, entry.user,
                        entry.password, entry.name, entry.vendor, entry.channels, entry.deviceType, true);
    if (result == kDeviceLimitResult) {
      qCWarning(lcDeviceManager) << "import: the device limit is reached after" << outcome.imported
                                 << "devices";
      outcome.status = Status::LimitReached;
      return outcome;
    }
    if (result > 0) {
      ++outcome.imported;
    } else {
      qCInfo(lcDeviceManager) << "import: skipped" << entry.name << entry.address << "with result" << result;
      ++outcome.skipped;
    }
    if (afterDevice) afterDevice();
  }
  return outcome;
}

QString notice(const Outcome& outcome) {
  switch (outcome.status) {
    case Status::Imported:
      return tr("Imported %1 devices, %2 skipped").arg(outcome.imported).arg(outcome.skipped);
    case Status::Unreadable: return tr("The file cannot be read");
    case Status::TooLarge: return tr("The file is too large for a device list");
    case Status::Damaged: return tr("The file is not a valid device list");
    case Status::LimitReached: return tr("Import failed!");
  }
  return QString();
}

FileChooser& fileChooser() {
  static FileChooser chooser{[](const QString& caption, const QString& start, const QString& filter) {
                               return QFileDialog::getOpenFileName(nullptr, caption, start, filter);
                             },
                             [](const QString& caption, const QString& start, const QString& filter) {
                               return QFileDialog::getSaveFileName(nullptr, caption, start, filter);
                             },
                             [](const QString& caption, const QString& start) {
                               return QFileDialog::getExistingDirectory(nullptr, caption, start);
                             }};
  return chooser;
}

}  // namespace DeviceListImport
