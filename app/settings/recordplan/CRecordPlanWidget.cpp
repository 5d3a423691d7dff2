/*
 * Joins the channel list, the picker and the schedule editor into one page and turns their signals
 * into loads, deletes and saves. A save is prepared on the GUI thread, which copies the checked
 * channels and the editor's state into m_job, and is then carried out by the worker. m_saving goes
 * up before the worker starts and comes down after it has been waited for; in between it keeps new
 * saves, and so any write to m_job, away. Deletes run directly on the GUI thread and are held back
 * by the same flag.
 */
#include "settings/recordplan/CRecordPlanWidget.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QStandardItem>
#include <QVBoxLayout>
#include <cstring>

#include "CGlobalLogic.h"
#include "core/services/CNorvThread.h"
#include "devicetree/CModelManager.h"
#include "settings/recordplan/CRecordPlanDevListWidget.h"
#include "settings/recordplan/CRecordPlanDeviceSetWidget.h"
#include "settings/recordplan/CRecordPlanTimeSetWidget.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr int kMargin = 20;

// A click on a row's name picks it for the next save or delete; only its
// check box takes it out again, so looking at a picked channel's plan keeps
// it picked.
void pick(QStandardItem* item) {
  if (item && item->checkState() != Qt::Checked) item->setCheckState(Qt::Checked);
}
}  // namespace

// The panes are made first with the page as parent and move into the frame once it exists. The
// first reload comes last, when all connections stand, so a signal the list emits while loading
// would already reach its slot.
CRecordPlanWidget::CRecordPlanWidget(QWidget* parent) : CDropWidget(parent), m_worker(new CNorvThread(this)) {
  m_list = new CRecordPlanDevListWidget(this);
  m_picker = new CRecordPlanDeviceSetWidget(this);
  m_editor = new CRecordPlanTimeSetWidget(this);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("MainWidget_CRecordPlanWidget"));
  outer->addWidget(frame);
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  row->setSpacing(kMargin);
  m_list->setParent(frame);
  m_picker->setParent(frame);
  m_editor->setParent(frame);
  row->addWidget(m_list, 0);
  row->addWidget(m_picker, 0);
  row->addWidget(m_editor, 0);
  m_picker->hide();

  m_worker->setThreadFunc(&CRecordPlanWidget::saveThreadProc, this);

  connect(m_list, &CRecordPlanDevListWidget::emitShowSubWidget, this, &CRecordPlanWidget::onAddDevice);
  connect(m_list, &CRecordPlanDevListWidget::emitDelDeviceFromRecordPlan, this,
          &CRecordPlanWidget::onDelDevice);
  connect(m_picker, &CRecordPlanDeviceSetWidget::emitAddDeviceToRecordPlan, this,
          &CRecordPlanWidget::onSaveDevToRecordPlan);
  connect(m_picker, &CRecordPlanDeviceSetWidget::emitHideSubWidget, this, &CRecordPlanWidget::onCancel);
  // This goes from picker to list directly; the page takes no part in it.
  connect(m_picker, &CRecordPlanDeviceSetWidget::addDeviceToRecordPlan, m_list,
          &CRecordPlanDevListWidget::onAddDeviceToRecordPlan);
  connect(m_editor, &CRecordPlanTimeSetWidget::saveRecordPlanTime, this,
          &CRecordPlanWidget::onSaveRecordPlanTime);
  connect(this, &CRecordPlanWidget::SaveSucess, this, &CRecordPlanWidget::onSaveSucess);
  // The signal is emitted on the worker thread. A direct connection would run onSaveFinished
  // there, and its wait would be the worker waiting for itself.
  connect(this, &CRecordPlanWidget::saveFinished, this, &CRecordPlanWidget::onSaveFinished,
          Qt::QueuedConnection);
  connect(m_list, &CRecordPlanDevListWidget::selectChannel, this, &CRecordPlanWidget::onCurChannelChanged);

  m_list->reloadPlanDevices(true);
}

// The wait must come before the members are destroyed, because the running pass works on m_job by
// reference.
CRecordPlanWidget::~CRecordPlanWidget() {
  // A save pass reads nothing of the page but emits on it.
  m_worker->wait();
}

void CRecordPlanWidget::onAddDevice() { m_picker->show(); }

void CRecordPlanWidget::onCancel() { m_picker->hide(); }

void CRecordPlanWidget::onSaveDevToRecordPlan() {
  m_picker->onBtnSave();
  m_picker->hide();
}

// The running save is tested first, so in that case the list is not read and *channels keeps its
// old content. With nothing checked it is left empty.
bool CRecordPlanWidget::takeCheckedChannels(QList<QPair<int, int>>* channels) {
  if (m_saving) {
    FancyMessageBox::showMessage(tr("Please Wait"));
    return false;
  }
  *channels = m_list->checkedChannels();
  if (channels->isEmpty()) {
    FancyMessageBox::showMessage(tr("Select Some Channels Please!"));
    return false;
  }
  return true;
}

void CRecordPlanWidget::onDelDevice() {
  QList<QPair<int, int>> channels;
  if (!takeCheckedChannels(&channels)) return;
  CGlobalLogic* logic = CGlobalLogic::Instance();
  for (const auto& [deviceId, channel] : channels) {
    Kelm_RecordPlanDevice record;
    std::memset(&record, 0, sizeof record);
    // A checked channel without a record in the list is skipped whole: its week plan is not
    // removed either.
    if (!m_list->findPlanDevice(&record, deviceId, channel)) continue;
    logic->removeRecordPlanDevice(record);
    logic->removeRecordPlanTime(deviceId, channel);
    CModelManager::Instance()->onRemoveRecordPlanDevice(record);
  }
  m_list->reloadPlanDevices(true);
}

void CRecordPlanWidget::onCurChannelChanged(int deviceId, int channel) {
  CModelManager* manager = CModelManager::Instance();
  // A negative channel stands for a click on a device row. No plan is loaded then; only the
  // device's item is checked, and its group id is needed to find that item.
  if (channel < 0) {
    Kelm_DeviceInfo device;
    if (CGlobalLogic::Instance()->getDeviceInfo(deviceId, &device) <= 0) return;
    pick(manager->findDeviceItem(RecordPlanDeviceList, deviceId, device.GroupID));
    return;
  }
  Kelm_RecordPlanDevice record;
  std::memset(&record, 0, sizeof record);
  // Without a record for the channel the editor goes on showing the plan it had, but the row is
  // still picked below.
  if (m_list->findPlanDevice(&record, deviceId, channel)) m_editor->loadChannelPlan(record);
  pick(manager->findChannelItem(RecordPlanDeviceList, deviceId, channel, ChannelItem));
}

void CRecordPlanWidget::onSaveRecordPlanTime(int kind, Kelm_RecordPlanTime plan) {
  QList<QPair<int, int>> channels;
  if (!takeCheckedChannels(&channels)) return;
  RecordPlanSaveRun::Job job;
  job.kind = kind;
  job.plan = plan;
  // The signal carries only the week plan, so mode and types are fetched from the editor here,
  // before the worker starts, and belong to the same moment as the plan.
  job.recordMode = m_editor->recordMode();
  job.recordTypeMask = m_editor->recordTypeMask();
  for (const auto& [deviceId, channel] : channels) {
    RecordPlanSaveRun::Channel c;
    c.deviceId = deviceId;
    c.channel = channel;
    // The lookup happens here because the list is a widget and may not be used from the worker. A
    // false result makes the run store the week plan only and leave the channel record alone.
    c.listed = m_list->findPlanDevice(&c.record, deviceId, channel);
    job.channels.push_back(c);
  }
  m_job = std::move(job);
  m_saving = true;
  m_worker->start();
  FancyMessageBox::showMessage(tr("Please Wait"));
}

int CRecordPlanWidget::saveThreadProc(void* page) {
  auto* self = static_cast<CRecordPlanWidget*>(page);
  // m_job is not touched by the GUI thread while m_saving holds.
  const bool ok = RecordPlanSaveRun::run(self->m_job);
  // The kind travels by value in the queued event, so clearing m_job later does not affect it.
  emit self->saveFinished(self->m_job.kind, ok);
  return 0;
}

void CRecordPlanWidget::onSaveFinished(int kind, bool ok) {
  // The signal leaves from inside the thread function, which may still be returning when this slot
  // runs. Waiting ends the thread before m_job is reset and the next start becomes possible.
  m_worker->wait();
  m_saving = false;
  m_job = RecordPlanSaveRun::Job{};
  // One failed store is enough for ok to be false, even if other channels of the job were stored.
  if (ok)
    emit SaveSucess(kind);
  else
    FancyMessageBox::showMessage(tr("Save Failed"));
}

void CRecordPlanWidget::onSaveSucess(int kind) {
  m_list->reloadPlanDevices(false);
  m_editor->refreshDays(true);
  FancyMessageBox::showMessage(kind == 0 ? tr("Save Success") : tr("Default Success"));
}
