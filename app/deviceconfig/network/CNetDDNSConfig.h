// The DDNS tab (type 8, 2,048 bytes: the type names the device offers, one
// client entry per type, the client's status at the end): the chosen type's
// switch, domain and account. Beside the ordinary save, Apply (reachable
// while the device lists no type) registers or removes the domain with the
// provider at once (type 10), shows the provider's answer and then reads
// the client's status (type 9) into the record's tail. GUI thread only.
#pragma once

#include <QByteArray>
#include <QString>

#include "framework/CConfigPageBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

class CNetDDNSConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 8;
  static constexpr int kStatusType = 9;
  static constexpr int kApplyType = 10;
  static constexpr int kSize = 2048;
  static constexpr int kTypeCount = 0;
  static constexpr int kTypeNames = 4;
  static constexpr int kTypeNameWidth = 64;
  static constexpr int kTypes = 5;
  static constexpr int kEntries = 324;
  static constexpr int kEntrySize = 336;
  // Offsets within an entry.
  static constexpr int kEnable = 0;
  static constexpr int kDomain = 66;
  static constexpr int kUserName = 204;
  static constexpr int kPassword = 268;
  static constexpr int kTextWidth = 64;
  static constexpr int kStatus = 2004;
  static constexpr int kStatusSize = 44;
  static constexpr int kStatusConnected = 32;

  explicit CNetDDNSConfig(QWidget* parent = nullptr);

  // The notice of an Apply answer, by the device's (negated) code.
  static QString applyNotice(int result);
  // A domain Apply takes: 3 to 16 lower-case letters or digits.
  static bool validDomain(const QString& domain);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onBtnApply();
  // The switch's rule for a device that lists no type (the table rules the
  // listed types' entries).
  void onCheckEnabledChanged(int state);
  void onUpdateConfigByType(long lDeviceID, int nChannel, int nConfigType, const QByteArray& pConfig,
                            int nResult);

 private:
  void fillTypes();
  void showStatus();

  char* m_record = nullptr;
  QComboBox* m_types;
  QCheckBox* m_enable;
  QLineEdit* m_domain;
  QLabel* m_statusText;
  QToolButton* m_apply;
  QList<QWidget*> m_applyRows;  // hidden once a type is listed
  QString m_lastDomain;
};
