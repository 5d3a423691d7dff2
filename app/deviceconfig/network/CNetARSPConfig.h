// The active registration tab (type 17, 1,720 bytes: five registration
// kinds of 344 bytes): per kind the device offers, whether it registers, the
// server, port, update interval and account. "None" marks a kind the device
// lacks; "NanRui" is listed as "IPServer". GUI thread only.
#pragma once

#include "network/CNetEntryPage.h"

class CNetARSPConfig : public CNetEntryPage {
  Q_OBJECT

 public:
  static constexpr int kType = 17;
  static constexpr int kSize = 1720;
  static constexpr int kEntries = 5;
  static constexpr int kEntrySize = 344;
  // Offsets within an entry.
  static constexpr int kEnable = 0;
  static constexpr int kKindName = 1;
  static constexpr int kKindNameWidth = 67;
  static constexpr int kUpdateInterval = 68;
  static constexpr int kServerAddress = 136;
  static constexpr int kServerAddressWidth = 68;
  static constexpr int kServerPort = 204;
  static constexpr int kUserName = 208;
  static constexpr int kPassword = 272;
  static constexpr int kAccountWidth = 64;

  explicit CNetARSPConfig(QWidget* parent = nullptr);

 protected:
  QString caption(const QString& name) const override;
};
