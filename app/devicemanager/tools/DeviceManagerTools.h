// The device manager page's device tools: the "Batch Operate" and "Retrieve
// Psw" buttons of its bottom row, the QR-code button of a device row, and the
// three dialogs they open (batch operations, password retrieval, QR code).
// The page hands clicks and removals of device rows here; the dialogs are made
// when first needed and live as long as the page. GUI thread only.
#pragma once

#include <QObject>
#include <functional>

class CBatchUpgradeWidget;
class CRetrievePswDlg;
class CShowDimenCode;
class QButtonGroup;
class QGridLayout;
class QToolButton;
class QWidget;

class DeviceManagerTools : public QObject {
  Q_OBJECT

 public:
  using ButtonMaker = std::function<QToolButton*(const char* name, const QString& text)>;
  static constexpr int kQrButtonSize = 18;
  // The login result of a refused password.
  static constexpr int kWrongPassword = -7;

  explicit DeviceManagerTools(QWidget* page);
  ~DeviceManagerTools() override;

  // Adds the two buttons to the row from column on; "Retrieve Psw" starts hidden.
  void addButtons(QGridLayout* row, int column, const ButtonMaker& make);
  // A new QR-code button for the device's row, or null when the device's
  // kind has no cloud ID to show.
  QToolButton* newQrButton(int deviceId);
  // Whether a device may have its password retrieved now: a device of the
  // default vendor added by address, not logged in, that refused the password.
  static bool canRetrievePassword(int deviceId);
  // The QR dialog's device lookup: name and cloud ID from the device list.
  static bool deviceCloudRecord(int deviceId, QString* name, QString* cloudId);

  QToolButton* retrieveButton() const { return m_retrieve; }
  QToolButton* batchButton() const { return m_batch; }
  CShowDimenCode* qrDialog() const { return m_qrDialog; }
  CRetrievePswDlg* retrieveDialog() const { return m_retrieveDialog; }
  CBatchUpgradeWidget* batchDialog() const { return m_batchDialog; }

 public slots:
  void onDeviceClicked(int deviceId);
  void onDeviceRemoved(int deviceId);
  void onShowDimenCode(int deviceId);
  void onRetrievePsw();
  void onBatchOperate();

 private:
  QWidget* m_page;
  QToolButton* m_batch = nullptr;
  QToolButton* m_retrieve = nullptr;
  QButtonGroup* m_qrButtons;
  CShowDimenCode* m_qrDialog = nullptr;
  CRetrievePswDlg* m_retrieveDialog = nullptr;
  CBatchUpgradeWidget* m_batchDialog = nullptr;
};
