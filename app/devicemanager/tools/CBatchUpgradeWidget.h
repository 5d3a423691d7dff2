// The "Batch Operations" dialog: every device of the client in a table with
// check boxes (the model manager's batch-upgrade list), and three operations
// on the checked devices:
//   - a firmware upgrade from one file: the engine takes the whole list and
//     upgrades the devices one after another, reporting each step; Upgrade
//     waits disabled until the engine's end marker (device -1);
//   - a configuration export: one type-350 read per device, written to a file
//     of the chosen folder;
//   - a configuration import: one file sent to every device (type-350 write).
// Export and import requests carry their 1-based position in the run as the
// channel, so the answer to the last one is known. Each request's record
// belongs to it until its own answer, past a later run; answers nobody is
// waiting for change nothing. GUI thread only.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "KelmRecords.h"
#include "widgets/frames/CDialogWidget.h"

class QCheckBox;
class QLineEdit;
class QStandardItem;
class QTableView;
class QToolButton;

class CBatchUpgradeWidget : public CDialogWidget {
  Q_OBJECT

 public:
  static constexpr int kConfigFileType = 350;
  // The engine takes at most this many devices per upgrade batch.
  static constexpr int kMaxUpgradeDevices = 1024;
  static constexpr int kMaxFirmwarePathChars = 256;
  // Table columns.
  static constexpr int kCheckColumn = 0;
  static constexpr int kProgressColumn = 5;
  static constexpr int kResultColumn = 6;
  // The engine's answer to an import that the device applies after a reboot.
  static constexpr int kAppliesAfterReboot = -100;

  explicit CBatchUpgradeWidget(QWidget* parent = nullptr);
  ~CBatchUpgradeWidget() override;

  // The text and progress (tenths of a percent) of an upgrade state; an
  // empty text for states that change nothing.
  static QString stateText(int state);
  static int progressValue(int state, int progress);
  // Export file names take the time from here (tests fix it).
  static std::function<QDateTime()>& clock();

  QTableView* table() const { return m_table; }

 public slots:
  void onBtnUpgradeFileBroswe();
  void onBtnUpgrade();
  void onSelectAllChanged(int state);
  void onUpdateDeviceBatchUpgradeProgress(int device, int second, int mode, int progress, int state,
                                          int result);
  void on_btnBrowseImport_clicked();
  void on_btnBrowseExport_clicked();
  void on_btnImport_clicked();
  void on_btnExport_clicked();
  void onDeviceConfigUpdate(int device, int channel, int type, const QByteArray& record, int size,
                            int result);
  void onDeviceConfigSaved(int device, int channel, int type, int result);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Transfer {
    int device;
    int sequence;
    int run;
    std::shared_ptr<DEVICEIMPORTANDEXPORT_CONFIG> record;
  };

  void buildForm();
  // The checked devices in row order.
  std::vector<int32_t> checkedDevices() const;
  QStandardItem* rowItem(int device, int column) const;
  // Removes and returns the request an answer belongs to.
  bool takeTransfer(std::vector<Transfer>& list, int device, int sequence, Transfer& out);

  QTableView* m_table;
  QCheckBox* m_selectAll;
  QLineEdit* m_upgradeFile;
  QToolButton* m_upgrade;
  QLineEdit* m_importFile;
  QLineEdit* m_exportFolder;
  bool m_selectAllIdle = true;
  QString m_exportPath;
  int m_exportRun = 0;
  int m_exportCount = 0;
  int m_importRun = 0;
  int m_importCount = 0;
  std::vector<Transfer> m_exports;
  std::vector<Transfer> m_imports;
};
