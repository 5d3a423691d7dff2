// The page of the device's other tools (function "More"): its automatic
// maintenance - the day and hour it reboots itself, the age after which it
// deletes its files, and its automatic-upgrade switch - in the 3,084-byte
// record of type 68, whose first 96 bytes the device keeps (the engine
// writes only those) and whose upgrade part describes the firmware.
//
// The deletion age (bytes 12-15) is shown as "DeleteNever" for 0 and as
// "DeleteCustom" with its days above 0, held to 1..255 as it is typed; the
// automatic-upgrade switch (byte 84) is shown, and written, only when bytes
// 0 and 16 both offer it.
//
// The upgrade group offers a local upgrade from a firmware file and an
// online upgrade to the firmware the device found, as the device's upgrade
// information and its login allow (none for a device reached by its cloud
// serial). A local file must be named in at most 256 characters, typed or
// chosen, and be a readable file that is not empty before it is handed on;
// the texts read from the device are read within their fields.
//
// The import and export move the device's whole configuration between the
// device and a file here: where the device offers file transfers
// (capability byte 220) the engine moves the file by its path (types 366 and
// 365), else the content travels in the transfer record (type 69) and the
// page reads or writes the file. A file to import must be readable and not
// empty, and hold at most 64 KiB when it travels in the record; an export is
// a success only once a file with the device's bytes exists, under a name of
// its own in the chosen folder (the device's name or version made safe as
// a file name). GUI thread only.
#pragma once

#include <QByteArray>
#include <QVector>
#include <functional>

#include "binding/RecordTable.h"
#include "framework/CConfigPageBase.h"
#include "maintenance/ConfigTransferRequests.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QCheckBox;

class COtherToolFunctionConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 68;
  static constexpr int kSize = 3084;
  static constexpr int kRebootDay = 4;
  static constexpr int kRebootHour = 8;
  static constexpr int kDeleteDays = 12;
  static constexpr int kAutoUpgrade = 84;
  static constexpr int kMaxDays = 255;
  // The upgrade information (from byte 96 on).
  static constexpr int kBoard = 96;
  static constexpr int kBuildDate = 160;  // year, month, day
  static constexpr int kOnlineCheck = 192;
  static constexpr int kOnlineOffered = 196;
  static constexpr int kOnlineFound = 200;
  static constexpr int kOnlineBlock = 204;
  static constexpr int kOnlineBlockSize = 144;
  static constexpr int kOnlineDate = 332;
  static constexpr int kMaxPathChars = 256;
  // The configuration import and export.
  static constexpr int kTypeTransfer = 69;
  static constexpr int kTypeFileExport = 365;
  static constexpr int kTypeFileImport = 366;
  static constexpr int kCapFileTransfer = 220;

  using FileChooser = ConfigTransferRequests::FileChooser;

  explicit COtherToolFunctionConfig(QWidget* parent = nullptr);
  static RecordTable recordTable();
  void setFileChooser(FileChooser chooser) { m_choose = std::move(chooser); }

 signals:
  // The data (a file path, or the found firmware's block), its length and
  // the kind (0 a local file, 1 online).
  void startUpgrade(char* data, int length, int kind);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onDaysAgoChanged(const QString& text);
  void onBtnLocalUpgradeBrowse();
  void onBtnLocalUpgradeUpgrade();
  void onBtnOnlineUpgradeUpgrade();
  void onBtnImportConfig();
  void onBtnExportConfig();
  void onOK();
  void onApply();

 protected:
  bool completeRecord(char* record, int size) override;
  // The automatic deletion differs from what the record was shown with.
  bool hasOwnEdits() const override;

 private:
  // The deletion age the form asks for (0: never), and the stored one as the form shows it.
  int formDeleteDays() const;
  int shownDeleteDays() const;
  void offerUpgrade(long device);
  // The path when it may be handed on; else a notice and empty.
  QString checkedUpgradeFile();
  bool fileMode() const;
  void onExported(long device, int channel, int type, const QByteArray& record, int result);
  void onImported(long device, int channel, int type, int result);

  QWidget* m_upgradeGroup;
  QVector<QWidget*> m_localRow;
  QVector<QWidget*> m_onlineRow;
  QLineEdit* m_path;
  QLabel* m_onlineVersion;
  QWidget* m_onlineButton;
  QByteArray m_sending;  // the data of the last start, valid during its signal
  QComboBox* m_delete;
  QLineEdit* m_days;
  QLabel* m_upgradeLabel;
  QCheckBox* m_upgrade;
  char* m_record = nullptr;
  FileChooser m_choose;
  ConfigTransferRequests* m_transfers;
  QString m_exportFolder;  // where a data-mode export's file goes
  QString m_exportPath;    // the file a file-mode export writes
};
