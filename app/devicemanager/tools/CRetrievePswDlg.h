// The "Retrieve Password" dialog: resets the password of a device that
// refused the client's login, through the device's own restore procedure,
// without logging in. Each step is a JSON command to the device's address
// and port: configuration type 372 for commands that read (the engine fills
// the command's answer record), 373 for commands that send a JSON text (the
// device's "Ret" is the result).
//   opening: "SetLanguage", then "GetSafetyAbility";
//   page 0 (safety questions): "GetSafetyQuestion", then "CheckSafetyAnswer";
//   page 1 (QR codes): "GetVerifyQRCode", "GetAppQRCode", "GetIOSAppQRCode",
//     then "CheckVerifyCode" with the code the mobile app computed;
//   page 2 (new password): "SetNewPassword"; 100 closes the dialog accepted.
// Every request has its own block and buffer; the engine reads and fills them
// on its own thread, so each stays until its own answer has arrived, even past
// the dialog (requests still unanswered when it is destroyed are kept until
// the program ends). Only the newest request drives the dialog, and the
// sending buttons wait disabled while it is outstanding. GUI thread only.
#pragma once

#include <QByteArray>
#include <QString>
#include <deque>
#include <memory>
#include <vector>

#include "KelmRecords.h"
#include "widgets/frames/CDialogWidget.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;

class CRetrievePswDlg : public CDialogWidget {
  Q_OBJECT

 public:
  static constexpr int kJsonReadType = 372;
  static constexpr int kJsonWriteType = 373;
  // Request text buffers, terminator included.
  static constexpr int kRequestBytes = 256;
  static constexpr int kVerifyCodeBytes = 128;
  // The request block's address field keeps a terminator.
  static constexpr int kMaxAddressBytes = 31;
  static constexpr int kMaxPasswordChars = 64;
  enum Page { kQuestionsPage = 0, kQrCodePage = 1, kNewPasswordPage = 2 };

  explicit CRetrievePswDlg(QWidget* parent = nullptr);
  ~CRetrievePswDlg() override;

  void setDeviceID(int id) { m_deviceId = id; }
  int deviceID() const { return m_deviceId; }
  int currentPage() const;
  // The command of the newest request while it is unanswered, else "".
  QByteArray commandInFlight() const;

  void switchPage(int page);

 public slots:
  void onGetDevConfig(int device, int channel, int type, const QByteArray& record, int size, int result);
  void onDeviceConfigSaved(int device, int channel, int type, int result);
  void onClickSafeQsConfirmBtn();
  void onClickSafeQsForgetBtn() { switchPage(kQrCodePage); }
  void onClickQSCodeConfirmBtn();
  void onClickModifyPswBtn();
  void onClieckSafeQsCancelBtn() { reject(); }
  void onClickQSCodeCancelBtn() { reject(); }
  void onClickModifyPswCancelBtn() { reject(); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Request {
    RestorePasswordRequest block{};
    std::vector<char> buffer;
    int type = 0;
  };

  void buildForm();
  // Sends a command with a zeroed buffer of bufferBytes (a request text is
  // copied into it); false when nothing was sent.
  bool send(const char* command, int type, int bufferBytes, const QByteArray& text = {});
  // Sends a request text after checking that it fits; a refusal is a notice.
  bool sendText(const char* command, const QByteArray& text, int bufferBytes);
  // The answered request that belongs to this answer, or null.
  std::unique_ptr<Request> takeAnswered(int device, int type, const QByteArray& record);
  void handleRead(const Request& request, int result);
  void handleAbility(const Request& request, int result);
  void handleQrCode(const QByteArray& command, const Request& request, int result);
  void drawQrCode(QLabel* label, const Request& request);
  void updateButtons();

  int m_deviceId = -1;
  QByteArray m_address;
  int m_port = 0;
  QString m_deviceUser;
  // "SetLanguage" leaves the reply flag as the last command left it.
  uint8_t m_replyFlag = 0;
  std::deque<std::unique_ptr<Request>> m_pending;
  const Request* m_current = nullptr;

  QStackedWidget* m_stack;
  QComboBox* m_question;
  QComboBox* m_question2;
  QLineEdit* m_answer;
  QLineEdit* m_answer2;
  QToolButton* m_safeConfirm;
  QToolButton* m_forget;
  QLabel* m_verifyCode;
  QLabel* m_appCode;
  QLabel* m_appCaption;
  QLabel* m_iosCode;
  QLabel* m_iosCaption;
  QLineEdit* m_codeEdit;
  QToolButton* m_codeConfirm;
  QLineEdit* m_userName;
  QLineEdit* m_password;
  QLineEdit* m_confirm;
  QToolButton* m_modify;
};
