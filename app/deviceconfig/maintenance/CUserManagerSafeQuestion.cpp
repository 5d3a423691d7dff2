#include "maintenance/CUserManagerSafeQuestion.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>

#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "core/settings/CMainIni.h"
#include "framework/DeviceConfigContext.h"
#include "kelmconf/Md5Digest.h"
#include "widgets/frames/CBoxDialog.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

constexpr int kPhoneDigits = 11;
constexpr int kMinEmailChars = 5;
constexpr int kWithVerification[] = {630, 600};
constexpr int kWithoutVerification[] = {630, 380};

QLineEdit* answerField(QWidget* parent, const char* name) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QLatin1String(name));
  field->setEchoMode(QLineEdit::Password);
  return field;
}

QPushButton* button(QWidget* parent, const char* formName, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setProperty(ConfigRecordBinder::kFormNameProperty, QLatin1String(formName));
  b->setObjectName(QStringLiteral("WhiteToolButton"));
  b->setMinimumSize(75, 30);
  return b;
}

}  // namespace

RecordTable CUserManagerSafeQuestion::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.groups = {BoundGroup::block(
      0, {BoundField::combo("comboBoxQuestion1", kIndex1), BoundField::combo("comboBoxQuestion2", kIndex2)})};
  return table;
}

CUserManagerSafeQuestion::CUserManagerSafeQuestion(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CUserManagerSafeQuestion"));
  setWindowTitle(tr("Safe Qustion"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(20, 20, 20, 20);
  grid->setSpacing(6);
  auto* intro = new QLabel(tr("Please set security questiones to reset your password later"), this);
  intro->setWordWrap(true);
  grid->addWidget(intro, 0, 0, 1, 3);
  auto* questions = new QGroupBox(tr("SafeQuestion"), this);
  questions->setObjectName(QStringLiteral("groupBox"));
  auto* qGrid = new QGridLayout(questions);
  const char* names[2][3] = {{"comboBoxQuestion1", "lineEditAnswer1", "lineEditConfirm1"},
                             {"comboBoxQuestion2", "lineEditAnswer2", "lineEditConfirm2"}};
  for (int i = 0; i < 2; ++i) {
    Question& q = m_q[i];
    q.box = new QComboBox(questions);
    q.box->setObjectName(QLatin1String(names[i][0]));
    q.box->setFixedHeight(25);
    q.answer = answerField(questions, names[i][1]);
    q.confirm = answerField(questions, names[i][2]);
    q.indexAt = i == 0 ? kIndex1 : kIndex2;
    q.answerAt = i == 0 ? kAnswer1 : kAnswer2;
    const int row = i * 3;
    qGrid->addWidget(new QLabel(tr("Question"), questions), row, 0);
    qGrid->addWidget(q.box, row, 1);
    qGrid->addWidget(new QLabel(tr("Answer"), questions), row + 1, 0);
    qGrid->addWidget(q.answer, row + 1, 1);
    qGrid->addWidget(new QLabel(tr("Confirm"), questions), row + 2, 0);
    qGrid->addWidget(q.confirm, row + 2, 1);
    connect(q.box, &QComboBox::currentIndexChanged, this,
            [this, i](int index) { onQuestionChanged(m_q[i], index); });
  }
  qGrid->setColumnStretch(1, 1);
  grid->addWidget(questions, 1, 0, 1, 3);

  m_contactGroup = new QGroupBox(tr("My contact information"), this);
  m_contactGroup->setObjectName(QStringLiteral("groupBoxContact"));
  auto* contactRow = new QHBoxLayout(m_contactGroup);
  m_contactKind = new QComboBox(m_contactGroup);
  m_contactKind->setObjectName(QStringLiteral("comboBoxContact"));
  m_contactKind->setMinimumSize(70, 25);
  m_twoKinds = CMainIni::language() == QLatin1String("SimpChinese");
  if (m_twoKinds) m_contactKind->addItem(tr("PhoneNum"));
  m_contactKind->addItem(tr("SafeEmail"));
  m_contact = new QLineEdit(m_contactGroup);
  m_contact->setObjectName(QStringLiteral("lineEditContent"));
  m_contact->setMinimumHeight(25);
  contactRow->addWidget(m_contactKind);
  contactRow->addWidget(m_contact, 1);
  grid->addWidget(m_contactGroup, 2, 0, 1, 3);

  m_verifyGroup = new QGroupBox(tr("Reset password by verification code"), this);
  m_verifyGroup->setObjectName(QStringLiteral("groupBoxVerify"));
  auto* verifyColumn = new QVBoxLayout(m_verifyGroup);
  m_app = new QRadioButton(tr("Get a verification code directly using your mobile app"), m_verifyGroup);
  m_app->setObjectName(QStringLiteral("radioButtonApp"));
  m_toContact = new QRadioButton(
      tr("The verification code is sent directly to the reserved contact information"), m_verifyGroup);
  m_toContact->setObjectName(QStringLiteral("radioButtonContact"));
  verifyColumn->addWidget(m_app);
  verifyColumn->addWidget(m_toContact);
  m_delivery = new QButtonGroup(this);
  m_delivery->addButton(m_app, 0);
  m_delivery->addButton(m_toContact, 1);
  grid->addWidget(m_verifyGroup, 3, 0, 1, 3);
  auto* advice = new QLabel(
      tr("Recommends you write down your questions and answers and store it in a secure location"), this);
  advice->setWordWrap(true);
  grid->addWidget(advice, 4, 0, 1, 3);
  grid->setRowStretch(5, 1);
  QPushButton* ok = button(this, "btnOK", tr("OK"));
  m_cancel = button(this, "btnCancel", tr("Cancel"));
  grid->addWidget(ok, 6, 1, Qt::AlignRight);
  grid->addWidget(m_cancel, 6, 2);
  grid->setColumnStretch(0, 1);
  initConfigBuffer(kType, &m_record, kSize);
  bindRecord(recordTable());
  connect(ok, &QPushButton::clicked, this, &CUserManagerSafeQuestion::on_btnOK_clicked);
  connect(m_cancel, &QPushButton::clicked, this, &CUserManagerSafeQuestion::on_btnCancel_clicked);
  connect(m_contactKind, &QComboBox::currentIndexChanged, this,
          &CUserManagerSafeQuestion::on_comboBoxContact_currentIndexChanged);
  connect(m_delivery, &QButtonGroup::idClicked, this, &CUserManagerSafeQuestion::onRadioButtonClicked);
}

bool CUserManagerSafeQuestion::verification() const {
  return DeviceConfigContext::instance().capability(kCapVerification);
}

bool CUserManagerSafeQuestion::phoneShown() const { return m_twoKinds && m_contactKind->currentIndex() == 0; }

QString CUserManagerSafeQuestion::storedText(int offset, int width) const {
  return RecordBytes::readText(configBuffer(), kSize, offset, width);
}

void CUserManagerSafeQuestion::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig,
                                              int nResult) {
  if (nType != kType) return;
  if (nResult == 1) {
    const bool verify = verification();
    m_contactGroup->setVisible(verify);
    m_verifyGroup->setVisible(verify);
    if (auto* box = qobject_cast<CBoxDialog*>(window()); box) {
      const int* size = verify ? kWithVerification : kWithoutVerification;
      box->setFixedSize(size[0], size[1]);
    }
    // The device's list, held to its seven entries; entry 0 stands for none.
    const int count = int(std::clamp<int64_t>(
        RecordBytes::readInt(configBuffer(), kSize, kQuestionCount, 4, true), 0, kMaxQuestions));
    for (Question& q : m_q) {
      const QSignalBlocker quiet(q.box);
      q.box->clear();
      for (int i = 0; i < count; ++i) q.box->addItem(storedText(kQuestions + i * kTextBytes, kTextBytes));
      q.box->setCurrentIndex(-1);
    }
    m_cancel->setVisible(!verify);
    if (verify) {
      const bool phone = m_twoKinds && !storedText(kPhone, kContactBytes).isEmpty();
      const QSignalBlocker quiet(m_contactKind);
      m_contactKind->setCurrentIndex(phone ? 0 : m_contactKind->count() - 1);
      on_comboBoxContact_currentIndexChanged(m_contactKind->currentIndex());
      const bool toContact = RecordBytes::readInt(configBuffer(), kSize, kDelivery, 4, true) == 1;
      (toContact ? m_toContact : m_app)->setChecked(true);
      m_contactKind->setEnabled(toContact);
      m_contact->setEnabled(toContact);
    }
  }
  // The binder selects the stored questions, which fills their answers.
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  if (nResult == 1) {
    for (const Question& q : m_q) onQuestionChanged(q, q.box->currentIndex());
    m_contactKind->setEnabled(!verification() || m_toContact->isChecked());
    m_contact->setEnabled(!verification() || m_toContact->isChecked());
  }
}

void CUserManagerSafeQuestion::onQuestionChanged(const Question& q, int index) {
  const bool stored = index > 0 && index == RecordBytes::readInt(configBuffer(), kSize, q.indexAt, 4, true);
  const QString answer = stored ? storedText(q.answerAt, kTextBytes) : QString();
  q.answer->setText(answer);
  q.confirm->setText(answer);
  q.answer->setEnabled(index > 0);
  q.confirm->setEnabled(index > 0);
}

void CUserManagerSafeQuestion::on_comboBoxContact_currentIndexChanged(int index) {
  if (index < 0) return;
  m_contact->setText(phoneShown() ? storedText(kPhone, kContactBytes) : storedText(kEmail, kContactBytes));
}

void CUserManagerSafeQuestion::onRadioButtonClicked(int) {
  const bool toContact = m_toContact->isChecked();
  m_contactKind->setEnabled(toContact);
  m_contact->setEnabled(toContact);
  if (toContact) return;
  m_contact->clear();
  if (m_contactKind->currentIndex() != 0) { m_contactKind->setCurrentIndex(0); }
}

bool CUserManagerSafeQuestion::emailAllowed(const QString& text) {
  if (text.size() < kMinEmailChars || text.contains(QLatin1Char('\\')) || text.contains(QLatin1Char('"')))
    return false;
  const qsizetype at = text.indexOf(QLatin1Char('@'));
  const qsizetype dot = text.indexOf(QLatin1Char('.'));
  if (at < 0 || dot < 0 || text.count(QLatin1Char('@')) > 1) return false;
  if (at == 0 || at == text.size() - 1 || dot == 0 || dot == text.size() - 1) return false;
  return !text.endsWith(QLatin1Char('.'));
}

bool CUserManagerSafeQuestion::phoneAllowed(const QString& text) {
  if (text.size() != kPhoneDigits) return false;
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

QString CUserManagerSafeQuestion::refusal() const {
  const int first = m_q[0].box->currentIndex(), second = m_q[1].box->currentIndex();
  if (first == second) return tr("Security issues cannot be the same!");
  if (first <= 0 || second <= 0) return tr("Security issues must be set!");
  for (const Question& q : m_q)
    if (q.answer->text() != q.confirm->text()) return tr("Answer do not match!");
  for (const Question& q : m_q)
    if (q.answer->text().isEmpty()) return tr("Answer cannot be empty!");
  for (const Question& q : m_q)
    if (q.answer->text().toUtf8().contains('\0')) return tr("Answer cannot be empty!");
  if (verification() && m_toContact->isChecked()) {
    const QString contact = m_contact->text();
    if (contact.isEmpty()) return tr("Contact cannot be empty!");
    if (!phoneShown() && !emailAllowed(contact)) return tr("Email Format Error!");
    if (phoneShown() && !phoneAllowed(contact)) return tr("Phone Number Error!");
    if (contact.toUtf8().size() >= kContactBytes) return tr("Contact is too long for the device");
  }
  return QString();
}

void CUserManagerSafeQuestion::onSaveConfig() {
  const QString problem = refusal();
  if (!problem.isEmpty()) {
    FancyMessageBox::showMessage(problem);
    return;
  }
  CConfigPageBase::onSaveConfig();
  // Sent (the page waits for the answer): the window has done its part.
  if (!isEnabled()) closeWindow();
}

bool CUserManagerSafeQuestion::completeRecord(char* record, int size) {
  for (const Question& q : m_q) {
    const QString answer = q.answer->text();
    // An answer left as loaded goes back as the device keeps it.
    if (answer == RecordBytes::readText(record, size, q.answerAt, kTextBytes)) continue;
    char hash[kDevicePasswordHashSize];
    devicePasswordHash(hash, answer.toUtf8().constData());
    std::memset(record + q.answerAt, 0, kTextBytes);
    std::memcpy(record + q.answerAt, hash, sizeof hash);
  }
  if (!verification()) return true;
  RecordBytes::writeInt(record, size, kDelivery, 4, m_app->isChecked() ? 0 : 1);
  // Only the contact the operator sees and sends the code to is written.
  if (m_toContact->isChecked())
    RecordBytes::writeText(record, size, phoneShown() ? kPhone : kEmail, kContactBytes, m_contact->text());
  return true;
}

void CUserManagerSafeQuestion::on_btnOK_clicked() { onSaveConfig(); }

void CUserManagerSafeQuestion::on_btnCancel_clicked() { closeWindow(); }

void CUserManagerSafeQuestion::closeWindow() {
  // Only the window of its own closes: inside another, the page stays.
  if (auto* box = qobject_cast<CBoxDialog*>(window()); box) box->close();
}

QVector<QWidget*> CUserManagerSafeQuestion::editForRoundTrip(QWidget* page) {
  auto* self = qobject_cast<CUserManagerSafeQuestion*>(page);
  if (!self || self->m_q[0].box->count() < 4) return {};
  const int first = self->m_q[0].box->currentIndex() == 1 ? 2 : 1;
  self->m_q[0].box->setCurrentIndex(first);
  self->m_q[1].box->setCurrentIndex(3);
  QVector<QWidget*> changed;
  for (const Question& q : self->m_q) {
    const QString answer = QStringLiteral("answer %1").arg(q.box->currentIndex());
    q.answer->setText(answer);
    q.confirm->setText(answer);
    changed << q.box << q.answer << q.confirm;
  }
  return changed;
}
