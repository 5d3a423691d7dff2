// The dome tracking rule dialog of video analysis, over a copy of the
// 388-byte rule and of the channel's preset-region record: tracking on,
// speed, target size, change limit, over-time, and either preset-point
// tracking (a keep-watch preset whose picture carries the masked regions of
// the preset region dialog) or cruise tracking (six lines of up to 20 preset
// points with an interval of 6 to 119 minutes each). "Regional Block" moves
// the dome to the keep-watch preset at the track speed and asks for its
// picture. A table row names its entry, so rows map to entries across empty
// ones. GUI thread only.
#pragma once

#include <QByteArray>

#include "widgets/frames/CDialogWidget.h"

class CDomeCameraPresetPoint;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class CRegulationDomeCamera : public CDialogWidget {
  Q_OBJECT

 public:
  static constexpr int kBytes = 388;
  static constexpr int kEnable = 4;
  static constexpr int kType = 8;
  static constexpr int kSpeed = 12;
  static constexpr int kTargetSize = 16;
  static constexpr int kChangeLimit = 20;
  static constexpr int kKeepWatch = 24;
  static constexpr int kPresetOverTime = 28;
  static constexpr int kCruiseOverTime = 56;
  static constexpr int kCruise = 64;
  static constexpr int kLines = 68;  // 6 lines x 20 entries x {preset, interval}
  static constexpr int kLineCount = 6;
  static constexpr int kEntries = 20;
  static constexpr int kLineBytes = 40;
  static constexpr int kTakenFrom = 4;  // what the page takes back: bytes 4..324
  static constexpr int kTakenTo = 324;
  static constexpr int kPtzGotoPreset = 19;
  static constexpr int kPictureKind = 4;
  static constexpr int kMinInterval = 5;    // exclusive
  static constexpr int kMaxInterval = 120;  // exclusive

  explicit CRegulationDomeCamera(QWidget* parent = nullptr);

  // Copies the rule (kBytes) and the preset-region record (124 bytes, or
  // null: zeros) and fills the form; target names the PTZ camera.
  void initRule(const QByteArray& rule, int target, const QByteArray& mask);
  const QByteArray& rule() const { return m_rule; }
  const QByteArray& presetMask() const { return m_mask; }
  CDomeCameraPresetPoint* presetDialog() const { return m_preset; }
  // The entry (0..19) a table row shows, or -1.
  int entryOfRow(int row) const;

 signals:
  void updateCapturePic(const QString& path);
  void ptzControllOrder(int command, int preset, int target, int speed, int pictureKind);
  void getStrRuleBCT();

 public slots:
  void onSavePresetPointInfo();
  void onComboBoxPresetChanged(int index);
  void onComboBoxTypeChanged(int index);
  void onComboBoxCruiseChanged(int index);
  void onAddPresetPoint();
  void onDeletaDataRow();
  void onOpenPresetPointSetting();
  void onSaveDomeConfigInfo();

 private:
  void showTrackingTypeControls(bool presetTracking);
  void refreshCruiseTable();
  int entryAt(int entry) const { return kLines + m_line * kLineBytes + 2 * entry; }
  int word(int at) const;
  void setWord(int at, int value);

  QByteArray m_rule;
  QByteArray m_mask;
  CDomeCameraPresetPoint* m_preset;
  QStandardItemModel* m_model;
  int m_line = 0;
  int m_target = 0;
  QCheckBox* m_enable;
  QComboBox* m_speed;
  QComboBox* m_size;
  QComboBox* m_limit;
  QComboBox* m_type;
  QComboBox* m_overTime;
  QComboBox* m_keepWatch;
  QComboBox* m_cruise;
  QComboBox* m_presetBox;
  QLineEdit* m_interval;
  QTableView* m_table;
  QVector<QWidget*> m_presetControls;
  QVector<QWidget*> m_cruiseControls;
};
