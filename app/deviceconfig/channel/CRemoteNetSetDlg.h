// "Net Set": a new IPv4 address, mask and gateway for a device the
// recorder found, with the login the recorder uses to reach it. The remote
// channel dialog fills its fields before each exec() and, when it is
// accepted, sends the record it built (SDK_IPSetCfg, 220 bytes) as type 66.
// The address, mask and gateway must each be four decimal octets 0..255:
// anything else is refused with "Invalid IP Address!" and the dialog stays
// open, since a wrong address would make the camera unreachable. GUI thread
// only.
#pragma once

#include <QString>
#include <array>

#include "widgets/frames/CBoxDialog.h"

class QLineEdit;

class CRemoteNetSetDlg : public CBoxDialog {
  Q_OBJECT

 public:
  static constexpr int kIpSetBytes = 220;
  static constexpr int kIpsChannel = 0;
  static constexpr int kIpsDeviceType = 4;
  static constexpr int kIpsNet = 8;
  static constexpr int kIpsUserName = 152;
  static constexpr int kIpsPassword = 184;
  static constexpr int kIpsLoginBytes = 32;
  static constexpr int kIpsEncoding = 216;
  // The longest password whose Base64 form fits its field with a terminator.
  static constexpr int kBase64PasswordBytes = 21;
  using Octets = std::array<unsigned char, 4>;

  explicit CRemoteNetSetDlg(QWidget* parent = nullptr);

  // Fields the remote channel dialog sets before exec() (see the class note).
  std::array<char, 144> netBlock{};
  bool fromSearch = false;
  QString entryAddress;
  Octets referenceNetMask{};
  Octets referenceGateway{};
  Octets recorderAddress{};
  Octets recorderNetMask{};
  Octets recorderGateway{};
  int netDeviceType = 0;
  int netChannel = 0;
  // What OK built; valid after Accepted.
  const std::array<char, kIpSetBytes>& ipSet() const { return m_ipSet; }

  // Whether the record's login goes to the device as the Base64 form of the
  // password: the makers whose devices expect it, named exactly.
  static bool base64Host(const QString& hostName);

 public slots:
  void onbtnOK();
  void onbtnCancel();
  void onBtnAuto();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* m_address = nullptr;
  QLineEdit* m_mask = nullptr;
  QLineEdit* m_gateway = nullptr;
  QLineEdit* m_user = nullptr;
  QLineEdit* m_password = nullptr;
  std::array<char, kIpSetBytes> m_ipSet{};
};
