// The page that moves the configuration of the IP camera behind a channel
// of the bound device (function "IPCImportExport"): the camera's
// configuration saved to a file here and loaded back, and its log saved to
// a file; the engine and the device move the files by their paths (types
// 369 and 370 export, 368 imports), the page only chooses the channel and
// the names ("<device>_ch<NN>_<time>.cfg", "<device>_ch<NN>_Log_<time>.zip",
// the device's name made safe as a file name, never replacing a file).
//
// It reads no record. Its channel list holds the online channels of the
// bound device; without one no transfer can start. A file to import must be
// readable and not empty; an export is a success only when the device
// finished it and its file holds bytes (a transfer answered 0 failed).
// GUI thread only.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "framework/CConfigPageBase.h"
#include "maintenance/ConfigTransferRequests.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class CIPCImportAndExport : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 368;
  static constexpr int kSize = 65604;
  static constexpr int kTypeExportConfig = 369;
  static constexpr int kTypeExportLog = 370;

  // The notices an import's result shows, in their order.
  static QStringList importNotices(int result);

  using FileChooser = ConfigTransferRequests::FileChooser;

  explicit CIPCImportAndExport(QWidget* parent = nullptr);
  void setFileChooser(FileChooser chooser) { m_choose = std::move(chooser); }

 public slots:
  // The dialog is bound to device and channel: the list of its online
  // channels, the bound one chosen where it is listed.
  void onDeviceChanged(long lDeviceID, int nChannelID);
  void onChannelChanged(int index);
  void on_btnBrowsePath_clicked();
  void on_btnBrowseFile_clicked();
  void on_btnExportIpcLog_clicked();
  void on_btnExport_clicked();
  void on_btnImport_clicked();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // "<device>_ch<NN>_" for the chosen channel.
  QString namePrefix() const;
  int chosenChannel() const;
  void exportTo(int type, const QString& path);
  void onExported(long device, int channel, int type, const QByteArray& record, int result);
  void onImported(long device, int channel, int type, int result);

  long m_device = 0;
  FileChooser m_choose;
  ConfigTransferRequests* m_transfers;
  QComboBox* m_channels;
  QLineEdit* m_logName;
  QLineEdit* m_import;
  QLineEdit* m_export;
  QList<QPushButton*> m_transferButtons;
  QString m_configPath;  // the files the exports write
  QString m_logPath;
  char* m_record = nullptr;
};
