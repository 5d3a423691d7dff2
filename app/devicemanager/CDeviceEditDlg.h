// Adding a device by hand (by IPv4 address or domain name, by cloud ID, by
// IPv6 address) or editing an added one: name, group, login type, address,
// port, cloud ID, account, and for ONVIF devices the channel count and the
// device type. The page keeps one, switches it with setDeviceID (-1 adds)
// and runs exec(); each show fills the form anew. Every refusal is a notice
// and the dialog stays open with what was typed.
//
// checkForm holds the save's rules without widgets. Texts go into the
// record's 64-byte fields, so names, addresses and passwords take at most 63
// bytes. GUI thread only.
#pragma once

#include <QString>

#include "widgets/frames/CDialogWidget.h"

class CCapsLockTipsLineEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

class CDeviceEditDlg : public CDialogWidget {
  Q_OBJECT

 public:
  // Login types of the chooser and of device records.
  static constexpr int kLoginAddress = 0;
  static constexpr int kLoginCloud = 2;
  static constexpr int kLoginUid = 4;
  static constexpr int kLoginIpv6 = 5;
  static constexpr int kLoginDomain = 6;
  static constexpr int kLoginAsStored = -1;
  static constexpr int kOnvifVendor = 1;
  static constexpr int kOnvifPort = 80;
  static constexpr int kDefaultPort = 34567;
  // Most bytes of a text the record keeps.
  static constexpr int kMaxTextBytes = 63;

  // What a save collects; checkForm turns address and cloud ID into what the
  // engine is given.
  struct Form {
    int loginType = kLoginAddress;
    QString name;
    QString address;
    QString cloudId;
    QString uid;
    QString ipv6;
    QString user;
    QString password;
  };
  // The notice of the first rule the form breaks, or "" with form's login
  // type, address and cloud ID ready to send.
  static QString checkForm(Form& form);
  // "Device name can't contains " and the nine characters.
  static QString forbiddenNameText();

  explicit CDeviceEditDlg(QWidget* parent = nullptr);

  void setDeviceID(long id) { m_deviceId = int(id); }
  int deviceID() const { return m_deviceId; }
  void initDeviceInfo();

 public slots:
  void onAccept();
  void onCancel() { reject(); }
  bool onSaveDeviceInfo();
  void onSelectedLoginType(int index);
  void onAddrChanged(const QString& addr);
  void onDeviceNameChanged(const QString& text);
  void onVendorChanged(int index);
  void onDeviceTypeChanged(int index);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildForm();
  void fillGroups();
  void initAddMode();
  void initEditMode();
  void showRows(bool address, bool port, bool cloud, bool uid, bool ipv6);
  void useAddressPattern(bool ipv4);
  int selectedVendor() const;

  QLineEdit* m_name;
  QComboBox* m_group;
  QComboBox* m_loginType;
  QLabel* m_addrLabel;
  QLineEdit* m_address;
  QLabel* m_portLabel;
  QLineEdit* m_port;
  QLabel* m_cloudLabel;
  QLineEdit* m_cloudId;
  QLabel* m_uidLabel;
  QLineEdit* m_uid;
  QLabel* m_ipv6Label;
  QLineEdit* m_ipv6;
  QLineEdit* m_user;
  CCapsLockTipsLineEdit* m_password;
  QLabel* m_vendorLabel;
  QComboBox* m_vendor;
  QLabel* m_deviceTypeLabel;
  QComboBox* m_deviceType;
  QLabel* m_channelLabel;
  QLineEdit* m_channels;
  int m_deviceId = -1;
  // The login type of the device being edited (-1 and 4 are kept as stored).
  int m_editedLoginType = kLoginAddress;
  QString m_lastName;
  QString m_lastAddress;
};
