// Replacing a factory-fresh device's random account by the operator's user
// name and password before the device is added: the JSON command
// "ChangeRandomUser" goes to the device by address and port, without login
// (configuration type 373), and the device's answer decides: 100 closes the
// dialog accepted, every other answer is shown and the dialog stays open.
//
// The engine reads the request block and its text after the call returned,
// so each request keeps its own block and text until its answer; OK stays
// disabled while one is outstanding. GUI thread only.
#pragma once

#include <QByteArray>
#include <QString>
#include <deque>
#include <memory>

#include "KelmRecords.h"
#include "widgets/frames/CDialogWidget.h"

class QLineEdit;
class QToolButton;

class CInitUserInfoDlg : public CDialogWidget {
  Q_OBJECT

 public:
  // Configuration type of a device JSON write without login.
  static constexpr int kJsonWriteType = 373;
  // Room for the request text, terminator included.
  static constexpr int kTextBytes = 256;
  // The device's answer of success.
  static constexpr int kChanged = 100;

  explicit CInitUserInfoDlg(QWidget* parent = nullptr);
  ~CInitUserInfoDlg() override;

  void setDeviceInfo(const QByteArray& ip, int port, const QByteArray& randomUser,
                     const QByteArray& randomPassword);
  QString newUserName() const { return m_newUser; }
  QString newPassword() const { return m_newPassword; }
  bool waitingForAnswer() const { return !m_pending.empty(); }

  // The request text: the four values as JSON strings, in this order, with
  // one blank before the new password's value only.
  static QByteArray requestText(const QString& randomName, const QString& randomPassword,
                                const QString& newName, const QString& newPassword);
  // The notice for a device's answer ("" for success).
  static QString answerText(int result);

 public slots:
  void onCancel() { reject(); }
  void onModifyUserInfo();
  void onDeviceConfigSaved(int deviceId, int channel, int configType, int result);

 private:
  struct Pending {
    RestorePasswordRequest block{};
    char text[kTextBytes] = {};
  };

  QLineEdit* m_ip;
  QLineEdit* m_user;
  QLineEdit* m_password;
  QLineEdit* m_confirm;
  QToolButton* m_ok;
  QByteArray m_address;
  int m_port = 0;
  QString m_randomUser;
  QString m_randomPassword;
  QString m_newUser;
  QString m_newPassword;
  std::deque<std::unique_ptr<Pending>> m_pending;
};
