// The record plan's "Advance" dialog: the recording settings the record-plan
// service uses for every plan channel (stream, what happens on a full disk,
// file length, reserved space, alarm recording length) and the drives it
// records on, kept under RecordPlan/ in the logged-in user's config.ini.
// Each show lists the program's record drives (DriveSource) with their sizes
// in GiB and the folder the service records into, and reloads the settings.
// A value outside its range is refused with its notice and nothing is
// stored; so is a checked drive whose root the stored list of drives cannot
// carry whole; a reserve no drive can keep free is stored only after the
// operator confirms it.
// Threads: GUI thread only.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "widgets/frames/CDialogWidget.h"

class QComboBox;
class QSpinBox;
class QStandardItemModel;
class QTableView;

class CRecordPlanDiskSetWidget : public CDialogWidget {
  Q_OBJECT

 public:
  // The folder below a drive's root that the service records into.
  static constexpr int kMinPacketMinutes = 10;
  static constexpr int kMaxPacketMinutes = 60;
  static constexpr int kMinReserveGiB = 0;
  static constexpr int kMaxReserveGiB = 500;
  static constexpr int kMinAlarmSeconds = 10;
  static constexpr int kMaxAlarmSeconds = 120;

  struct Drive {
    QString path;
    int64_t total = 0;  // GiB; all three 0 when the query failed
    int64_t used = 0;
    int64_t free = 0;
  };

  explicit CRecordPlanDiskSetWidget(QWidget* parent = nullptr);

  const QVector<Drive>& drives() const { return m_drives; }
  QStandardItemModel* diskModel() const { return m_model; }

 signals:
  void streamTypeChange(int stream);

 public slots:
  void onBtnSave();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildForm();
  void probeDrives();
  void loadSettings();
  bool isRecordDisk(const QString& path) const;
  QStringList checkedDisks() const;

  QVector<Drive> m_drives;
  QStandardItemModel* m_model = nullptr;
  QTableView* m_table = nullptr;
  QComboBox* m_stream = nullptr;
  QComboBox* m_overwrite = nullptr;
  QSpinBox* m_packetTime = nullptr;
  QSpinBox* m_reserve = nullptr;
  QSpinBox* m_alarmTime = nullptr;
};
