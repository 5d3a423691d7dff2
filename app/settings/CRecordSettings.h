// The local record settings page (function 9): the engine's storage settings
// (record drives, reserve, file length, overwrite) and the record plan of
// each of the 256 live windows ("All" or one window: enabled, daily span).
// Apply and Restore Default run on a worker under the loading overlay; the
// worker gets a copy of the form and of the held plans, and the page takes
// the plans back when the run ends. A show during a run refills the form
// after it. Drives come from the program's DriveSource.
// Threads: GUI thread, except the run (RecordSettingsRun).
#pragma once

#include <QMap>
#include <memory>

#include "RecordSettingsRun.h"
#include "RecordStorageForm.h"
#include "widgets/messages/CLoadingWidget.h"

class CNorvThread;
class DriveSource;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class QToolButton;

class CRecordSettings : public CLoadingWidget {
  Q_OBJECT

 public:
  explicit CRecordSettings(QWidget* parent = nullptr);
  ~CRecordSettings() override;

  const QMap<QString, QCheckBox*>& diskBoxes() const { return m_storage.diskBoxes; }
  // Whether a run is in progress.
  bool isRunning() const { return m_running; }
  // The plans the page holds (not while a run is in progress).
  const RecordSettingsRun::Plans& heldPlans() const { return m_plans; }

 signals:
  void SaveSucess();
  void SaveError(QString text);
  void enableAllWindows(bool enable);
  // The worker's end, queued to the GUI thread.
  void runFinished();

 public slots:
  void onUpdateDevices();
  void onCurrentWindow(int index);
  void onApply();
  void onCopy();
  void onPaste();
  void onCopyAll();
  void onDefault();
  void onAddWeek();
  void onCheckEveryDay(int state);
  void onSaveSucess();
  void onSaveError(QString text);
  void onEnableAllWindow(bool enable);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildForm();
  void initDisks();
  void loadRecordSettings();
  void initWindows();
  void startRun(RecordSettingsRun::Job job);
  void onRunFinished();
  static int threadProc(void* page);

  std::shared_ptr<DriveSource> m_drives;
  RecordStorageForm m_storage;
  RecordSettingsRun::Plans m_plans;
  int m_currentKey = 0;
  struct Clipboard {
    bool has = false;
    int wnd = 0;
    uint8_t enable = 0;
    int16_t daysOfWeek = 0;
    int begin = 0;
    int end = 0;
  } m_clipboard;

  CNorvThread* m_worker;
  bool m_running = false;
  bool m_refillAfterRun = false;
  RecordSettingsRun::Mode m_runMode = RecordSettingsRun::Mode::Apply;
  RecordSettingsRun::Job m_job;
  RecordSettingsRun::Result m_result;

  QComboBox* m_windows = nullptr;
  QCheckBox* m_enable = nullptr;
  QTimeEdit* m_start = nullptr;
  QTimeEdit* m_end = nullptr;
  QCheckBox* m_everyDay = nullptr;
  QCheckBox* m_dayBoxes[7] = {};
  QFrame* m_weekFrame = nullptr;
};
