#include "tools/CRetrievePswDlg.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QShowEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "CGlobalLogic.h"
#include "DeviceManagerLog.h"
#include "core/logs/LogRecordText.h"
#include "core/settings/CMainIni.h"
#include "tools/RetrievePswTexts.h"
#include "tools/RetrieveQrCode.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr int kFormWidth = 480;
constexpr int kFormHeight = 390;
constexpr int kFieldHeight = 25;
constexpr int kCodeSide = 120;
constexpr int kButtonWidth = 75;
// Channel word of a command that concerns the whole device.
constexpr int kWholeDevice = -1;
// The read's value word (unused by these commands).
constexpr int kNoValue = -1;
// The user a device resets when it does not let the operator choose.
constexpr char kDefaultUser[] = "admin";

bool is(const RestorePasswordRequest& block, const char* command) {
  return std::strncmp(block.command, command, sizeof block.command) == 0;
}
}  // namespace

CRetrievePswDlg::CRetrievePswDlg(QWidget* parent) : CDialogWidget(parent, tr("Retrieve Password")) {
  setObjectName(QStringLiteral("BoxDialog_CRetrievePswDlg"));
  buildForm();
  auto* logic = CGlobalLogic::Instance();
  connect(logic, &CGlobalLogic::deviceConfigUpdated, this, &CRetrievePswDlg::onGetDevConfig);
  connect(logic, qOverload<int, int, int, int>(&CGlobalLogic::deviceConfigSaved), this,
          &CRetrievePswDlg::onDeviceConfigSaved);
}

CRetrievePswDlg::~CRetrievePswDlg() {
  if (m_pending.empty()) return;
  // The engine may still fill these: they stay until the program ends.
  qCWarning(lcDeviceManager) << "CRetrievePswDlg:" << m_pending.size() << "requests still unanswered";
  static std::vector<std::unique_ptr<Request>> unanswered;
  for (auto& request : m_pending) unanswered.push_back(std::move(request));
}

void CRetrievePswDlg::buildForm() {
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("BoxDialog"));
  frame->setFixedSize(kFormWidth, kFormHeight);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->setContentsMargins(0, 30, 0, 0);
  m_stack = new QStackedWidget(frame);
  m_stack->setObjectName(QStringLiteral("stackedWidget"));
  frameLayout->addWidget(m_stack);
  contentLayout()->addWidget(frame);

  auto button = [](QWidget* parent, const char* name, const QString& text, bool fixed) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("WhiteToolButton"));
    b->setAccessibleName(QLatin1String(name));
    b->setText(text);
    if (fixed) b->setFixedSize(kButtonWidth, kFieldHeight);
    return b;
  };
  auto label = [](QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  auto edit = [](QWidget* parent, const char* name, bool secret) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setFixedHeight(kFieldHeight);
    if (secret) e->setEchoMode(QLineEdit::Password);
    return e;
  };

  // Page 0: the safety questions.
  auto* questions = new QWidget;
  questions->setObjectName(QStringLiteral("page"));
  auto* qColumn = new QGridLayout(questions);
  qColumn->setVerticalSpacing(20);
  qColumn->setColumnStretch(0, 1);
  qColumn->setColumnStretch(1, 8);
  qColumn->setColumnStretch(2, 1);
  QLabel* tip = label(questions, "labSafeQsTip",
                      tr("<p align=\"justify\">Please answer the following questions to reset your "
                         "password.</p>"));
  tip->setTextFormat(Qt::RichText);
  tip->setWordWrap(true);
  tip->setFixedHeight(50);
  qColumn->addWidget(tip, 0, 1);
  auto* qGrid = new QGridLayout;
  qGrid->setSpacing(20);
  qGrid->setColumnStretch(0, 1);
  qGrid->setColumnStretch(1, 3);
  m_question = new QComboBox(questions);
  m_question->setObjectName(QStringLiteral("comboBoxQuestion"));
  m_question2 = new QComboBox(questions);
  m_question2->setObjectName(QStringLiteral("comboBoxQuestion2"));
  for (QComboBox* box : {m_question, m_question2}) box->setFixedHeight(kFieldHeight);
  m_answer = edit(questions, "lineEditAnswer", true);
  m_answer2 = edit(questions, "lineEditAnswer2", true);
  qGrid->addWidget(label(questions, "labQuestion", tr("Question")), 0, 0);
  qGrid->addWidget(m_question, 0, 1);
  qGrid->addWidget(label(questions, "labAnswer", tr("Answer")), 1, 0);
  qGrid->addWidget(m_answer, 1, 1);
  qGrid->addWidget(label(questions, "labQuestion2", tr("Question")), 2, 0);
  qGrid->addWidget(m_question2, 2, 1);
  qGrid->addWidget(label(questions, "labAnswer2", tr("Answer")), 3, 0);
  qGrid->addWidget(m_answer2, 3, 1);
  qColumn->addLayout(qGrid, 1, 1);
  auto* qButtons = new QHBoxLayout;
  qButtons->setSpacing(15);
  m_safeConfirm = button(questions, "btnSafeQsConfirm", tr("OK"), false);
  QToolButton* safeCancel = button(questions, "btnSafeQsCancel", tr("Cancel"), false);
  m_forget = button(questions, "btnSafeQsForget", tr("Forget"), false);
  qButtons->addStretch();
  qButtons->addWidget(m_safeConfirm);
  qButtons->addWidget(safeCancel);
  qButtons->addWidget(m_forget);
  qButtons->addStretch();
  qColumn->addLayout(qButtons, 2, 1);
  m_stack->addWidget(questions);

  // Page 1: the QR codes and the verification code.
  auto* codes = new QWidget;
  codes->setObjectName(QStringLiteral("page2"));
  auto* cColumn = new QVBoxLayout(codes);
  QLabel* tip1 =
      label(codes, "labQSCodeTip", tr("Scan App QR Code and download &amp; install the application."));
  tip1->setTextFormat(Qt::RichText);
  cColumn->addWidget(tip1);
  QLabel* tip2 =
      label(codes, "labQSCodeTip2",
            tr("Select local login -&gt; Click the scan button in the upper left corner -&gt; Scan "
               "the QR code on the left -&gt; Enter the obtained verification code in the edit "
               "box -&gt; select OK"));
  tip2->setTextFormat(Qt::RichText);
  tip2->setWordWrap(true);
  cColumn->addWidget(tip2);
  auto* pictures = new QHBoxLayout;
  auto picture = [&](const char* name, const char* captionName, const QString& caption, QLabel*& captionOut) {
    auto* box = new QVBoxLayout;
    QLabel* code = label(codes, name, QString());
    code->setAlignment(Qt::AlignCenter);
    captionOut = label(codes, captionName, caption);
    captionOut->setAlignment(Qt::AlignCenter);
    box->addWidget(code);
    box->addWidget(captionOut);
    pictures->addLayout(box);
    pictures->addStretch();
    return code;
  };
  QLabel* verifyCaption = nullptr;
  pictures->addStretch();
  m_verifyCode = picture("labVertifyRSCode", "label_6", tr("Recovery Code"), verifyCaption);
  m_appCode = picture("labAppQRCode", "labelAPP", tr("Mobile client"), m_appCaption);
  m_iosCode = picture("labelIosQRCode", "labelIOS", tr("IOS APP"), m_iosCaption);
  m_verifyCode->setFixedSize(kCodeSide, kCodeSide);
  m_appCode->setFixedSize(kCodeSide, kCodeSide);
  m_iosCode->setMinimumSize(kCodeSide, kCodeSide);
  cColumn->addLayout(pictures);
  auto* codeRow = new QHBoxLayout;
  codeRow->setSpacing(15);
  m_codeEdit = edit(codes, "editQSCode", false);
  m_codeConfirm = button(codes, "btnQSCodeConfirm", tr("OK"), true);
  QToolButton* codeCancel = button(codes, "btnQSCodeCancel", tr("Cancel"), true);
  codeRow->addWidget(label(codes, "labQSCodeConfirm", tr("Recovery Code")));
  codeRow->addWidget(m_codeEdit);
  codeRow->addWidget(m_codeConfirm);
  codeRow->addWidget(codeCancel);
  cColumn->addLayout(codeRow);
  m_stack->addWidget(codes);

  // Page 2: the new password.
  auto* password = new QWidget;
  password->setObjectName(QStringLiteral("page3"));
  auto* pColumn = new QVBoxLayout(password);
  pColumn->addWidget(label(password, "label", tr("Please enter a new password and confirm")));
  auto* pGrid = new QGridLayout;
  pGrid->setContentsMargins(40, 40, 60, 40);
  pGrid->setHorizontalSpacing(20);
  pGrid->setVerticalSpacing(40);
  m_userName = edit(password, "lineEditUserName", false);
  m_password = edit(password, "lineEditPsw", true);
  m_confirm = edit(password, "lineEditConfirmPsw", true);
  for (QLineEdit* secret : {m_password, m_confirm}) secret->setMaxLength(kMaxPasswordChars);
  pGrid->addWidget(label(password, "label_10", tr("UserName")), 0, 0);
  pGrid->addWidget(m_userName, 0, 1);
  pGrid->addWidget(label(password, "label_11", tr("New Password")), 1, 0);
  pGrid->addWidget(m_password, 1, 1);
  pGrid->addWidget(label(password, "label_12", tr("Confirm")), 2, 0);
  pGrid->addWidget(m_confirm, 2, 1);
  pColumn->addLayout(pGrid);
  auto* pButtons = new QHBoxLayout;
  m_modify = button(password, "btnModifyPsw", tr("Ok"), true);
  QToolButton* modifyCancel = button(password, "btnModifyPswCancel", tr("Cancel"), true);
  pButtons->addStretch();
  pButtons->addWidget(m_modify);
  pButtons->addWidget(modifyCancel);
  pButtons->addStretch();
  pColumn->addLayout(pButtons);
  m_stack->addWidget(password);
  m_stack->setCurrentIndex(kNewPasswordPage);

  connect(m_safeConfirm, &QToolButton::clicked, this, &CRetrievePswDlg::onClickSafeQsConfirmBtn);
  connect(safeCancel, &QToolButton::clicked, this, &CRetrievePswDlg::onClieckSafeQsCancelBtn);
  connect(m_forget, &QToolButton::clicked, this, &CRetrievePswDlg::onClickSafeQsForgetBtn);
  connect(m_codeConfirm, &QToolButton::clicked, this, &CRetrievePswDlg::onClickQSCodeConfirmBtn);
  connect(codeCancel, &QToolButton::clicked, this, &CRetrievePswDlg::onClickQSCodeCancelBtn);
  connect(m_modify, &QToolButton::clicked, this, &CRetrievePswDlg::onClickModifyPswBtn);
  connect(modifyCancel, &QToolButton::clicked, this, &CRetrievePswDlg::onClickModifyPswCancelBtn);
}

int CRetrievePswDlg::currentPage() const { return m_stack->currentIndex(); }

QByteArray CRetrievePswDlg::commandInFlight() const {
  if (!m_current) return {};
  return QByteArray(m_current->block.command,
                    int(strnlen(m_current->block.command, sizeof m_current->block.command)));
}

void CRetrievePswDlg::showEvent(QShowEvent* event) {
  if (event->type() == QEvent::Show) {
    Kelm_DeviceInfo device{};
    if (CGlobalLogic::Instance()->getDeviceInfo(m_deviceId, &device) > 0) {
      m_address = LogRecordText::fromField(device.Address, sizeof device.Address).toUtf8();
      m_port = device.Port;
      m_deviceUser = LogRecordText::fromField(device.UserName, sizeof device.UserName);
      if (m_address.size() > kMaxAddressBytes)
        FancyMessageBox::showMessage(tr("The device address is too long"));
      else
        send("SetLanguage", kJsonWriteType, kRequestBytes,
             RetrievePswTexts::languageRequest(CMainIni::language()));
    }
  }
  CDialogWidget::showEvent(event);
}

bool CRetrievePswDlg::sendText(const char* command, const QByteArray& text, int bufferBytes) {
  if (text.size() >= bufferBytes) {
    FancyMessageBox::showMessage(tr("The input is too long"));
    return false;
  }
  return send(command, kJsonWriteType, bufferBytes, text);
}

bool CRetrievePswDlg::send(const char* command, int type, int bufferBytes, const QByteArray& text) {
  auto request = std::make_unique<Request>();
  request->type = type;
  request->buffer.assign(size_t(bufferBytes), '\0');
  std::memcpy(request->buffer.data(), text.constData(), size_t(text.size()));
  RestorePasswordRequest& block = request->block;
  if (std::strcmp(command, "SetLanguage") != 0) m_replyFlag = 1;
  block.parseReply = m_replyFlag;
  std::memcpy(block.address, m_address.constData(), size_t(m_address.size()));
  block.port = m_port;
  std::strncpy(block.command, command, sizeof block.command - 1);
  block.data = request->buffer.data();
  block.dataSize = bufferBytes;
  const RestorePasswordRequest* sent = &request->block;
  m_current = request.get();
  m_pending.push_back(std::move(request));
  updateButtons();
  auto* logic = CGlobalLogic::Instance();
  const int result =
      type == kJsonReadType
          ? logic->getDeviceConfig(m_deviceId, kWholeDevice, type, const_cast<RestorePasswordRequest*>(sent),
                                   int(sizeof *sent), kNoValue)
          : logic->setDeviceConfig(m_deviceId, kWholeDevice, type, sent, int(sizeof *sent));
  if (result >= 0) return true;
  // Refused at once: no answer will come.
  qCWarning(lcDeviceManager) << "CRetrievePswDlg:" << command << "refused" << result;
  m_pending.pop_back();
  m_current = nullptr;
  updateButtons();
  FancyMessageBox::showMessage(RetrievePswTexts::resultNotice(command, result));
  return false;
}

std::unique_ptr<CRetrievePswDlg::Request> CRetrievePswDlg::takeAnswered(int device, int type,
                                                                        const QByteArray& record) {
  if (device != m_deviceId) return nullptr;
  auto found = m_pending.end();
  if (type == kJsonReadType) {
    // The answer carries a copy of the block: its area names the request.
    RestorePasswordRequest copy{};
    if (record.size() < int(sizeof copy)) return nullptr;
    std::memcpy(&copy, record.constData(), sizeof copy);
    found = std::find_if(m_pending.begin(), m_pending.end(),
                         [&](const auto& r) { return r->type == type && r->block.data == copy.data; });
  } else {
    // Writes are answered in the order they were sent.
    found = std::find_if(m_pending.begin(), m_pending.end(), [&](const auto& r) { return r->type == type; });
  }
  if (found == m_pending.end()) return nullptr;
  std::unique_ptr<Request> request = std::move(*found);
  m_pending.erase(found);
  return request;
}

void CRetrievePswDlg::onGetDevConfig(int device, int, int type, const QByteArray& record, int, int result) {
  if (type != kJsonReadType) return;
  std::unique_ptr<Request> request = takeAnswered(device, type, record);
  if (!request || request.get() != m_current) return;
  m_current = nullptr;
  updateButtons();
  if (isVisible()) handleRead(*request, result);
}

void CRetrievePswDlg::handleRead(const Request& request, int result) {
  const RestorePasswordRequest& block = request.block;
  if (is(block, "GetSafetyAbility")) {
    handleAbility(request, result);
  } else if (is(block, "GetSafetyQuestion")) {
    if (result <= 0 || request.buffer.size() < sizeof(RestorePwdQuestions)) return;
    RestorePwdQuestions questions{};
    std::memcpy(&questions, request.buffer.data(), sizeof questions);
    m_question->clear();
    m_question2->clear();
    m_answer->clear();
    m_answer2->clear();
    const size_t room = sizeof questions.questions[0] - 1;
    m_question->addItem(
        QString::fromUtf8(questions.questions[0], int(strnlen(questions.questions[0], room))));
    m_question2->addItem(
        QString::fromUtf8(questions.questions[1], int(strnlen(questions.questions[1], room))));
  } else {
    handleQrCode(QByteArray(block.command), request, result);
  }
}

void CRetrievePswDlg::handleAbility(const Request& request, int result) {
  qCDebug(lcDeviceManager).noquote() << "GetSafetyAbility Ret: " << result << ";";
  if (result <= 0 || request.buffer.size() < sizeof(RestorePwdAbility)) return;
  RestorePwdAbility ability{};
  std::memcpy(&ability, request.buffer.data(), sizeof ability);
  const bool chooseUser = ability.setResetUser != 0;
  m_userName->setText(chooseUser ? m_deviceUser : QString::fromLatin1(kDefaultUser));
  m_userName->setEnabled(chooseUser);
  if (ability.verifyQrCode == 1) {
    m_forget->setVisible(ability.question == 1);
    switchPage(ability.question == 1 ? kQuestionsPage : kQrCodePage);
  } else if (ability.question == 1) {
    // Questions without QR codes: nothing to fall back on.
    m_forget->hide();
    switchPage(kQuestionsPage);
  } else {
    FancyMessageBox::showMessage(tr("Device Not Support Retrieve Password"));
    reject();
  }
}

void CRetrievePswDlg::handleQrCode(const QByteArray& command, const Request& request, int result) {
  if (command == "GetVerifyQRCode") {
    if (result > 0) drawQrCode(m_verifyCode, request);
    send("GetAppQRCode", kJsonReadType, int(sizeof(RestorePwdQrCode)));
  } else if (command == "GetAppQRCode") {
    m_appCode->setVisible(result > 0);
    m_appCaption->setVisible(result > 0);
    if (result > 0) drawQrCode(m_appCode, request);
    send("GetIOSAppQRCode", kJsonReadType, int(sizeof(RestorePwdQrCode)));
  } else if (command == "GetIOSAppQRCode") {
    int size = 0;
    if (request.buffer.size() >= sizeof size) std::memcpy(&size, request.buffer.data(), sizeof size);
    const bool ios = result > 0 && size > 0;
    m_iosCode->setVisible(ios);
    m_iosCaption->setVisible(ios);
    m_appCaption->setText(ios ? tr("Android APP") : tr("Mobile client"));
    m_iosCode->clear();
    if (ios) drawQrCode(m_iosCode, request);
  }
}

void CRetrievePswDlg::drawQrCode(QLabel* label, const Request& request) {
  label->clear();
  if (request.buffer.size() < sizeof(RestorePwdQrCode)) return;
  RestorePwdQrCode record{};
  std::memcpy(&record, request.buffer.data(), sizeof record);
  const QImage picture = RetrieveQrCode::picture(record.size, record.code, sizeof record.code);
  if (picture.isNull()) {
    qCWarning(lcDeviceManager) << "CRetrievePswDlg: no QR symbol has" << record.size << "modules per side";
    return;
  }
  label->setPixmap(
      QPixmap::fromImage(picture.scaled(label->size(), Qt::KeepAspectRatio, Qt::FastTransformation)));
}

void CRetrievePswDlg::switchPage(int page) {
  if (page == kQuestionsPage) {
    m_question->clear();
    m_question2->clear();
    m_answer->clear();
    m_answer2->clear();
    send("GetSafetyQuestion", kJsonReadType, int(sizeof(RestorePwdQuestions)));
  } else if (page == kQrCodePage) {
    m_verifyCode->clear();
    m_appCode->clear();
    m_iosCode->clear();
    m_codeEdit->clear();
    send("GetVerifyQRCode", kJsonReadType, int(sizeof(RestorePwdQrCode)));
  } else if (page == kNewPasswordPage) {
    m_password->clear();
    m_confirm->clear();
  } else {
    return;
  }
  m_stack->setCurrentIndex(page);
  adjustSize();
}

void CRetrievePswDlg::onClickSafeQsConfirmBtn() {
  if (m_current) return;
  if (m_answer->text().isEmpty() || m_answer2->text().isEmpty()) {
    FancyMessageBox::showMessage(tr("The answer can't be empty!"));
    return;
  }
  sendText("CheckSafetyAnswer", RetrievePswTexts::answerRequest(m_answer->text(), m_answer2->text()),
           kRequestBytes);
}

void CRetrievePswDlg::onClickQSCodeConfirmBtn() {
  if (m_current) return;
  if (m_codeEdit->text().isEmpty()) {
    FancyMessageBox::showMessage(tr("The verify code can't be empty!"));
    return;
  }
  sendText("CheckVerifyCode", RetrievePswTexts::verifyCodeRequest(m_codeEdit->text()), kVerifyCodeBytes);
}

void CRetrievePswDlg::onClickModifyPswBtn() {
  if (m_current) return;
  if (m_password->text() != m_confirm->text()) {
    FancyMessageBox::showMessage(tr("Two passwords do not match"));
    return;
  }
  sendText("SetNewPassword", RetrievePswTexts::newPasswordRequest(m_userName->text(), m_password->text()),
           kRequestBytes);
}

void CRetrievePswDlg::onDeviceConfigSaved(int device, int, int type, int result) {
  if (type != kJsonWriteType) return;
  std::unique_ptr<Request> request = takeAnswered(device, type, {});
  if (!request || request.get() != m_current) return;
  m_current = nullptr;
  updateButtons();
  if (!isVisible()) return;
  const QByteArray command(request->block.command);
  if (command == "SetLanguage") {
    qCDebug(lcDeviceManager).noquote() << "Set Retrieve Psw Ret: " << result;
    send("GetSafetyAbility", kJsonReadType, int(sizeof(RestorePwdAbility)));
    return;
  }
  const QString notice = RetrievePswTexts::resultNotice(command, result);
  if (!notice.isEmpty()) FancyMessageBox::showMessage(notice);
  if (result != RetrievePswTexts::kPassed) return;
  if (command == "SetNewPassword")
    accept();
  else
    switchPage(kNewPasswordPage);
}

void CRetrievePswDlg::updateButtons() {
  const bool idle = m_current == nullptr;
  for (QToolButton* b : {m_safeConfirm, m_forget, m_codeConfirm, m_modify}) b->setEnabled(idle);
}
