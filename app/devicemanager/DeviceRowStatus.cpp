#include "DeviceRowStatus.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstring>

#include "CGlobalLogic.h"
#include "core/logs/LogRecordText.h"

namespace DeviceRowStatus {

namespace {
QString tr(const char* text) { return QCoreApplication::translate("CDeviceManagerWidget", text); }

// Character classes of CGlobalLogic::checkCharClass.
constexpr int kAllowedChars = 0;
constexpr int kHasLetter = 1;
constexpr int kHasPunctuation = 2;
constexpr int kHasDigit = 3;
}  // namespace

bool strongPassword(const QString& password) {
  if (password.toUtf8().size() < kStrongPasswordBytes) return false;
  if (!CGlobalLogic::checkCharClass(password, kAllowedChars)) return false;
  const int classes = int(CGlobalLogic::checkCharClass(password, kHasLetter)) +
                      int(CGlobalLogic::checkCharClass(password, kHasPunctuation)) +
                      int(CGlobalLogic::checkCharClass(password, kHasDigit));
  return classes != 1;
}

QString passwordTooltip(bool strong) {
  return strong
             ? tr("Password security")
             : tr("The device password is too simple, please modify a more complex password (a combination "
                  "of more than 8 digits + letters).");
}

QString passwordIcon(bool strong) {
  return strong ? QStringLiteral("/icons/password_safe.png") : QStringLiteral("/icons/password_danger.png");
}

bool known(const OemDeviceStatusInfo& block) {
  return !LogRecordText::fromField(block.Version, sizeof block.Version).isEmpty();
}

QString diskTooltip(const OemDeviceStatusInfo& block) {
  int64_t total = 0;
  int64_t free = 0;
  for (int i = 0; i < kDiskEntries; ++i) {
    const uint8_t* entry = block.Status + kDiskOffset + i * kDiskEntryBytes;
    if (entry[0] == 0) continue;
    int32_t size = 0;
    int32_t left = 0;
    std::memcpy(&size, entry + 4, sizeof size);
    std::memcpy(&left, entry + 8, sizeof left);
    total += size;
    free += left;
  }
  return QStringLiteral("%1:%2MB\n%3:%4MB")
      .arg(tr("Total Space"))
      .arg(total)
      .arg(tr("Remain Space"))
      .arg(free);
}

QString recordTooltip(const OemDeviceStatusInfo& block, int channels) {
  QStringList lines;
  const int count = std::clamp(channels, 0, kMaxChannels);
  for (int n = 1; n <= count; ++n) {
    const auto state = static_cast<int8_t>(block.Status[kRecordOffset + n - 1]);
    lines << QStringLiteral("%1%2:%3")
                 .arg(tr("Channel"))
                 .arg(n)
                 .arg(state > 0 ? tr("Recording") : tr("unRecord"));
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace DeviceRowStatus
