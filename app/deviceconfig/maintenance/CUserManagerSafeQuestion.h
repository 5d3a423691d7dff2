// The device's security questions (record type 75, 4,016 bytes): the two
// questions, chosen from the device's list of at most seven, with their
// answers, that the device asks before its administrator may reset a
// forgotten password; and, where the device sends verification codes
// (capability byte 200), whether the code goes through the mobile app or to
// a reserved e-mail address or phone number.
//
// Answers are secrets: their fields are masked, nothing logs them, and an
// answer the operator typed reaches the device only as its 8-character
// hash; one left as loaded goes back byte for byte. The contact field of the
// kind shown is written only while delivery to the contact is chosen, and
// nothing the operator never saw changes (the other kind's field, the
// delivery on a device without verification codes). A failed read allows
// no save. The device-user page shows the page in a window of its own
// (window()), which OK closes once the save is sent. GUI thread only.
#pragma once

#include <QByteArray>
#include <QVector>

#include "binding/RecordTable.h"
#include "framework/CConfigPageBase.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CUserManagerSafeQuestion : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 75;
  static constexpr int kSize = 4016;
  static constexpr int kQuestionCount = 0;
  static constexpr int kQuestions = 4;
  static constexpr int kMaxQuestions = 7;
  static constexpr int kTextBytes = 256;
  static constexpr int kDelivery = 1800;
  static constexpr int kIndex1 = 1804;
  static constexpr int kAnswer1 = 1808;
  static constexpr int kIndex2 = 2320;
  static constexpr int kAnswer2 = 2324;
  static constexpr int kEmail = 3868;
  static constexpr int kPhone = 3932;
  static constexpr int kContactBytes = 64;
  static constexpr int kCapVerification = 200;

  explicit CUserManagerSafeQuestion(QWidget* parent = nullptr);
  static RecordTable recordTable();
  // The e-mail and phone rules of the contact field.
  static bool emailAllowed(const QString& text);
  static bool phoneAllowed(const QString& text);
  // One consistent change of the loaded page (two other questions, new
  // answers typed twice), for the generic round trip; the widgets changed.
  static QVector<QWidget*> editForRoundTrip(QWidget* page);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onSaveConfig() override;
  void on_btnOK_clicked();
  void on_btnCancel_clicked();
  void on_comboBoxContact_currentIndexChanged(int index);
  void onRadioButtonClicked(int id);

 protected:
  bool completeRecord(char* record, int size) override;

 private:
  struct Question {
    QComboBox* box;
    QLineEdit* answer;
    QLineEdit* confirm;
    int indexAt;
    int answerAt;
  };
  void onQuestionChanged(const Question& q, int index);
  // The failed check's message, or empty.
  QString refusal() const;
  bool phoneShown() const;
  bool verification() const;
  QString storedText(int offset, int width) const;
  void closeWindow();

  Question m_q[2];
  QGroupBox* m_contactGroup;
  QGroupBox* m_verifyGroup;
  QComboBox* m_contactKind;
  QLineEdit* m_contact;
  QRadioButton* m_app;
  QRadioButton* m_toContact;
  QButtonGroup* m_delivery;
  QPushButton* m_cancel;
  bool m_twoKinds = false;
  char* m_record = nullptr;
};
