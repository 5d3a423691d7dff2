// The alarm output page (function 31, record type 51, 528 bytes, the whole
// device): the working mode of each relay output - Auto, Manual or Closed -
// and the state the device reports for it. The record names how many
// outputs it describes; the page handles 1..8 and stays locked for any
// other count. GUI thread only.
#pragma once

#include <QVector>

#include "framework/CConfigPageBase.h"
#include "framework/FormLock.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;

class CAlarmOutputConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 51;
  static constexpr int kSize = 528;
  static constexpr int kCount = 12;
  static constexpr int kEntries = 16;
  static constexpr int kEntryBytes = 8;
  static constexpr int kStatus = 4;
  static constexpr int kOutputs = 8;  // the outputs the page can show
  // Button ids within an output's group: the stored mode.
  enum Mode { Auto = 0, Manual = 1, Closed = 2 };
  static RecordTable recordTable();
  // The output count of a record, or 0 when the page cannot show it.
  static int shownOutputs(const char* record, int size);

  explicit CAlarmOutputConfig(QWidget* parent = nullptr);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onOK();
  void onApply() { onSaveConfig(); }
  void onAutoAllToggled(bool checked) { applyToAll(Auto, checked); }
  void onManualAllToggled(bool checked) { applyToAll(Manual, checked); }
  void onCloseAllToggled(bool checked) { applyToAll(Closed, checked); }
  void onAutoBtnToggled(bool) { syncAllButtons(); }
  void onManualBtnToggled(bool) { syncAllButtons(); }
  void onCloseBtnToggled(bool) { syncAllButtons(); }

 protected:
  bool completeRecord(char* record, int size) override;

 private:
  void applyToAll(int mode, bool checked);
  // Each All button is checked exactly when every shown output is in its mode.
  void syncAllButtons();

  char* m_record = nullptr;
  int m_shown = 0;
  bool m_applyingAll = false;
  QVector<QButtonGroup*> m_groups;
  QVector<QVector<QRadioButton*>> m_modes;  // [mode][output]
  QVector<QRadioButton*> m_all;             // by mode
  QVector<QCheckBox*> m_status;
  QVector<QLabel*> m_headers;
  QLabel* m_allLabel = nullptr;
  FormLock m_countLocked;  // a count the page cannot show: nothing of it may go
};
