// The disconnection log of one IP channel: the drops of the past week, the
// channel's connection state, a ping aimed at its camera (CNetworkToolsDlg)
// and the export of every IP channel's log as DropInfo_<n>.txt (n the
// channel counted from 1) in a folder named after the device.
//
// The disconnection log page creates one per detail click and runs it
// modally; the dialog works on its own copy of the record taken then.
// GUI thread only.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "KelmRecords.h"
#include "widgets/frames/CDialogWidget.h"

class CNetworkToolsDlg;
class QComboBox;
class QLabel;
class QStandardItemModel;
class QTableView;
class QToolButton;

class CNetLostConetLogDetail : public CDialogWidget {
  Q_OBJECT

 public:
  // Asks for the export folder (tests replace it); empty for none.
  using FolderChooser = std::function<QString(QWidget* parent)>;
  static FolderChooser& folderChooser();

  explicit CNetLostConetLogDetail(QWidget* parent = nullptr);
  ~CNetLostConetLogDetail() override;

  // False for a null record; otherwise copies it and shows channelIndex.
  bool setDropLog(const IpcLostLogRecord* record, int channelIndex, long deviceId);
  // Writes one channel's export file (created or emptied); false when it
  // cannot be written whole.
  bool writeDropFile(const QString& path, int channelIndex);

 public slots:
  void onCurrentIndexChanged(int index);
  void onDetail();
  void onExport();
  void onNetworkTools();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildForm();

  std::unique_ptr<IpcLostLogRecord> m_record;
  long m_deviceId = -1;
  QComboBox* m_channel = nullptr;
  QLabel* m_detail = nullptr;
  QLabel* m_state = nullptr;
  QTableView* m_table = nullptr;
  QStandardItemModel* m_model = nullptr;
  QToolButton* m_networkTools = nullptr;
  std::unique_ptr<CNetworkToolsDlg> m_ping;
};
