// The device storage page (function 33, record type 36): the recorder's
// disks and partitions in a table, and the operations on the selected
// partition (its kind, format, recover) or disk (partition it into a record
// and a picture part). An operation is the record as read with its
// operation block filled, saved once the operator confirms; the answer comes
// on the router's storage signal: success reloads the table, -100 reboots
// the device, other failures say why. The page reads its record itself on
// every show (its row is an action: nothing is edited field by field).
// GUI thread only.
#pragma once

#include <QMetaObject>
#include <QModelIndex>
#include <functional>

#include "framework/CConfigPageBase.h"

class CDiskPartitionWidget;
class QStandardItemModel;
class QTableView;
class QToolButton;

class CDiskConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 36;
  static constexpr int kSize = 5608;
  static constexpr int kDiskRole = Qt::UserRole + 1;
  static constexpr int kPartitionRole = Qt::UserRole + 2;
  // Device answers the page tells apart.
  static constexpr int kResultRebooting = -100;
  static constexpr int kResultNoPower = -15;
  static constexpr int kResultTimeout = -4;

  // Runs the partition dialog; true when it was accepted.
  using PartitionRunner = std::function<bool(CDiskPartitionWidget& dialog)>;

  explicit CDiskConfig(QWidget* parent = nullptr);

  QStandardItemModel* model() const { return m_model; }
  void setPartitionRunner(PartitionRunner runner) { m_runPartition = std::move(runner); }

 signals:
  void getConfigByRefush(int nType, char* pBuffer, int nSize);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onClickedTableViewDisk(const QModelIndex& index);
  void onClickedBtnReadWriteDisk();
  void onClickedBtnSnapshotDisk();
  void onClickedBtnReadOnlyDisk();
  void onClickedBtnRedundantDisk();
  void onClickedBtnFormatDisk();
  void onClickedBtnRecoverDisk();
  void onClickedBtnPartitionDisk();
  void onUpdateSaveOpertionStorageInfoResult(long lDeviceID, int nChannel, int nConfigType, int nResult);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool selected() const;
  // Confirms message and saves the record with the operation block filled.
  void runOperation(const QString& message, int operation, int kind);
  void readDisks();

  char* m_record = nullptr;
  QStandardItemModel* m_model;
  QTableView* m_table;
  QVector<QToolButton*> m_operations;
  QToolButton* m_snapshot = nullptr;
  int m_diskNumber = -1;
  int m_partition = -1;
  int m_disk = -1;
  PartitionRunner m_runPartition;
  QMetaObject::Connection m_resultConnection;
};
