// The record plan page (function 51): the plan's channel list on the left,
// the channel picker beside it while channels are being added, and the
// schedule editor on the right. The page removes checked channels from the
// plan, loads the week plan of a clicked channel and stores an edited plan
// for every checked channel.
//
//   editor --saveRecordPlanTime--> page: checked channels and copies of the
//     plan, mode, types and records --> worker (RecordPlanSaveRun) --
//     saveFinished (queued)--> list reloaded, grid redrawn, notice
//
// A save or delete is refused while a save runs; the destructor waits for it.
// Threads: GUI thread, except the worker's run.
#pragma once

#include <QList>
#include <QPair>

#include "settings/recordplan/RecordPlanSaveRun.h"
#include "widgets/frames/CDropWidget.h"

class CNorvThread;
class CRecordPlanDevListWidget;
class CRecordPlanDeviceSetWidget;
class CRecordPlanTimeSetWidget;

class CRecordPlanWidget : public CDropWidget {
  Q_OBJECT

 public:
  explicit CRecordPlanWidget(QWidget* parent = nullptr);
  ~CRecordPlanWidget() override;

  CRecordPlanDevListWidget* listWidget() const { return m_list; }
  CRecordPlanDeviceSetWidget* picker() const { return m_picker; }
  CRecordPlanTimeSetWidget* editor() const { return m_editor; }
  bool isSaving() const { return m_saving; }

 signals:
  void SaveSucess(int kind);
  // The worker's end, queued to the GUI thread.
  void saveFinished(int kind, bool ok);

 public slots:
  void onAddDevice();
  void onDelDevice();
  void onSaveDevToRecordPlan();
  void onCancel();
  void onSaveRecordPlanTime(int kind, Kelm_RecordPlanTime plan);
  void onCurChannelChanged(int deviceId, int channel);
  void onSaveSucess(int kind);

 private:
  // The checked channels as (device id, channel), unless a save runs or none
  // is checked (each tells the operator so).
  bool takeCheckedChannels(QList<QPair<int, int>>* channels);
  void onSaveFinished(int kind, bool ok);
  static int saveThreadProc(void* page);

  CRecordPlanDevListWidget* m_list;
  CRecordPlanDeviceSetWidget* m_picker;
  CRecordPlanTimeSetWidget* m_editor;
  CNorvThread* m_worker;
  bool m_saving = false;
  RecordPlanSaveRun::Job m_job;
};
