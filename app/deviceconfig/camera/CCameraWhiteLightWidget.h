// The "Light Settings" tab of the camera tabs (record type 356, 104 bytes):
// the lamp of the camera behind the bound channel. Its work modes come from
// the first of the camera's four list flags that is set (A warm light, B
// basic, C with "Intelligent", D with "Atmosphere" and "Glint"; none: only
// "Close", and nothing to edit); with flag A the duration goes up to 120 s
// and "Intelligent" offers the levels 1, 3 and 5. A save writes the mode's
// key, level, duration and the daily start and end as shown; the list
// flags and the words between the times are never written.
//
// The button labelled "Apply" saves and returns to the panel, the one
// labelled "OK" saves and stays, as the camera's tab always had them.
// GUI thread only.
#pragma once

#include <QVector>

#include "framework/CConfigPageBase.h"
#include "framework/FormLock.h"

class QComboBox;
class QLabel;
class QSlider;

class CCameraWhiteLightWidget : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 356;
  static constexpr int kSize = 104;
  // Offsets of the record.
  static constexpr int kListFlags = 0;  // four bytes, A to D
  static constexpr int kWorkMode = 4;
  static constexpr int kWorkModeBytes = 64;
  static constexpr int kDuration = 68;
  static constexpr int kLevel = 72;
  static constexpr int kStartHour = 80;
  static constexpr int kStartMinute = 84;
  static constexpr int kEndHour = 92;
  static constexpr int kEndMinute = 96;
  // Property of a page whose "Apply" button leaves it: a test that saves
  // through the page's own Apply and stays uses onSaveConfig instead.
  static constexpr const char* kApplyLeavesPage = "applyLeavesPage";

  static RecordTable recordTable();
  // The keys of the work modes flags offers, in list order (flags: the
  // record's four list flags).
  static QStringList modeKeys(const char* flags);
  // The levels a mode offers: 1, 3 and 5 for "Intelligent" of a warm-light
  // list, else 1 to 5.
  static QVector<int> levels(bool warmLightList, const QString& mode);

  explicit CCameraWhiteLightWidget(QWidget* parent = nullptr);

  // The save step; false when nothing could be sent.
  bool onSaveCameraLightConfig();

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onSaveConfig() override { onSaveCameraLightConfig(); }
  void onDurationChanged(int nValue);
  void onWorkModeChanged(int nIndex);
  void onApply() { onSaveCameraLightConfig(); }
  void onOK();

 protected:
  bool completeRecord(char* record, int size) override;

 private:
  void fillLevels(const QString& mode, int keep);
  bool warmLightList() const { return m_record[kListFlags] != 0; }

  char* m_record = nullptr;
  QComboBox* m_mode;
  QComboBox* m_level;
  QSlider* m_duration;
  QLabel* m_durationValue;
  // What a camera without a mode list locked; the next load frees it.
  FormLock m_lockedWithoutModes;
};
