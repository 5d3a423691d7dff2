// The alarm list (model 9): one row per alarm start, newest first, with the
// untreated count beside it. An alarm storm must not cost a model change per
// alarm, so starts are queued and inserted together once the GUI thread is
// free again, at most once an insertion interval; the list never holds more
// rows than the configured cap, the oldest rows going first.
#include <QDateTime>
#include <QElapsedTimer>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <algorithm>

#include "AlarmListModel.h"
#include "AlarmSounds.h"
#include "AlarmTypeNames.h"
#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "core/logs/LogRecordText.h"
#include "core/services/HeapTrim.h"
#include "core/services/IntervalGate.h"
#include "core/settings/CMainIni.h"

namespace {

enum AlarmColumn { kAlarmNumber, kAlarmState, kAlarmType, kAlarmTime, kAlarmDevice, kAlarmChannel };
static_assert(kAlarmState == AlarmListModel::kItemColumn);

const QColor kProcessedText(0, 0, 0);
const QColor kProcessedBack(219, 221, 225);
const QColor kUnprocessedText(255, 255, 255);
const QColor kUnprocessedBack(255, 0, 0);

QString alarmTime(const Kelm_LogInfo& alarm) {
  const QDateTime time(QDate(alarm.Year, alarm.Month, alarm.Day),
                       QTime(alarm.Hour, alarm.Minute, alarm.Second));
  return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
}

}  // namespace

int CModelManager::maxAlarmRows() {
  if (m_maxAlarmRows <= 0) m_maxAlarmRows = CMainIni::maxAlarmInfoNum();
  return m_maxAlarmRows;
}

void CModelManager::setMaxAlarmRows(int rows) {
  m_maxAlarmRows = rows;
  if (rows > 0) trimAlarmRows();
}

IntervalGate& CModelManager::alarmInserts() {
  if (!m_alarmInserts)
    m_alarmInserts =
        std::make_unique<IntervalGate>(this, kAlarmInsertInterval, [this] { flushPendingAlarms(); });
  return *m_alarmInserts;
}

void CModelManager::setAlarmInsertInterval(std::chrono::milliseconds interval) {
  alarmInserts().setInterval(interval);
}

void CModelManager::onAlarmInfo(Kelm_LogInfo alarm) {
  if (!AlarmSounds::isAlarmStart(alarm)) return;
  alarmInserts().request();
  m_pendingAlarms.push_back(alarm);
  // Only the newest cap's worth can ever be shown.
  const size_t cap = size_t(maxAlarmRows());
  if (m_pendingAlarms.size() > 2 * cap) {
    const auto dropped = std::ptrdiff_t(m_pendingAlarms.size() - cap);
    m_pendingAlarms.erase(m_pendingAlarms.begin(), m_pendingAlarms.begin() + dropped);
    m_alarmSerial += int(dropped);
  }
}

QStandardItem* CModelManager::newAlarmRow(const Kelm_LogInfo& alarm) {
  Kelm_DeviceInfo device{};
  const QString deviceName = readDevice(alarm.DeviceID, &device)
                                 ? LogRecordText::fromField(device.Name, sizeof device.Name)
                                 : QString::number(alarm.DeviceID);
  auto* state = new QStandardItem(tr("Unprocess"));
  state->setTextAlignment(Qt::AlignCenter);
  state->setEditable(false);
  state->setData(false, ProjectIdRole);
  state->setForeground(kUnprocessedText);
  state->setBackground(kUnprocessedBack);
  // Indexed by column; the state's own text is the item's.
  const QStringList texts = {QString::number(++m_alarmSerial),
                             QString(),
                             AlarmTypeNames::name(alarm.SubLogType),
                             alarmTime(alarm),
                             deviceName,
                             channelName(alarm.DeviceID, alarm.ChannelID, LiveDeviceTree)};
  state->setData(texts, AlarmListModel::kRowTextsRole);
  return state;
}

void CModelManager::flushPendingAlarms() {
  if (m_pendingAlarms.empty()) return;
  alarmInserts().ran();
  QStandardItemModel* model = m_models[AlarmInfoList];
  const size_t cap = size_t(maxAlarmRows());
  // Only the newest cap's worth can ever be shown.
  if (m_pendingAlarms.size() > cap) {
    const auto skipped = std::ptrdiff_t(m_pendingAlarms.size() - cap);
    m_pendingAlarms.erase(m_pendingAlarms.begin(), m_pendingAlarms.begin() + skipped);
    m_alarmSerial += int(skipped);
  }
  // Each row dropped past the cap costs a walk over the whole list (the item
  // model looks its removed item up by position), so one step drops at most
  // a bounded number of rows; the rest of the queue follows on the next pass
  // of the event loop, oldest first, and the cap holds all along.
  const size_t room = cap - std::min(cap, size_t(model->rowCount()));
  const size_t drops = alarmDropsFor(cap, m_alarmDropNs);
  const size_t shown = std::min(m_pendingAlarms.size(), room + drops);
  if (shown > 0) {
    // Rows in one insertion, filled newest first. Each setItem would also
    // announce a layout change, on which every view lays out all its rows
    // again: one per alarm in a storm. The rows are new and empty, so they
    // are filled unannounced and reported as one change of data.
    model->insertRows(0, int(shown));
    {
      const QSignalBlocker quiet(model);
      for (size_t i = 0; i < shown; ++i)
        model->setItem(int(shown - 1 - i), kAlarmState, newAlarmRow(m_pendingAlarms[i]));
    }
    emit model->dataChanged(model->index(0, 0), model->index(int(shown) - 1, model->columnCount() - 1));
  }
  m_pendingAlarms.erase(m_pendingAlarms.begin(), m_pendingAlarms.begin() + std::ptrdiff_t(shown));
  m_unprocessedAlarmCount += int(shown);
  trimAlarmRows();
  emit updateUnprocessedAlarmNum(model->rowCount(), m_unprocessedAlarmCount);
  if (!m_pendingAlarms.empty()) alarmInserts().requestNow();
}

void CModelManager::trimAlarmRows() {
  QStandardItemModel* model = m_models[AlarmInfoList];
  const int cap = maxAlarmRows();
  const int excess = model->rowCount() - cap;
  if (excess <= 0) return;
  for (int row = cap; row < model->rowCount(); ++row) {
    const QStandardItem* state = model->item(row, kAlarmState);
    if (state && !state->data(ProjectIdRole).toBool()) --m_unprocessedAlarmCount;
  }
  QElapsedTimer took;
  took.start();
  model->removeRows(cap, excess);
  // A dearer drop counts at once, a cheaper one little by little: a slice
  // too large costs a frame, one too small only a step more.
  const double ns = double(took.nsecsElapsed()) / (double(excess) * double(std::max(1, cap)));
  m_alarmDropNs = ns > m_alarmDropNs ? ns : 0.9 * m_alarmDropNs + 0.1 * ns;
  rowsDropped();
}

size_t CModelManager::alarmDropsFor(size_t cap, double nsPerRowAndListRow) {
  cap = std::max<size_t>(1, cap);
  if (nsPerRowAndListRow <= 0) return std::max<size_t>(1, kAlarmDropWork / cap);
  const double rows = kAlarmDropBudgetMs * 1e6 / (nsPerRowAndListRow * double(cap));
  return size_t(std::clamp(rows, 1.0, double(cap)));
}

void CModelManager::rowsDropped() {
  // Once a storm is over, what its dropped rows held goes back to the
  // system instead of waiting in the allocator for the next storm.
  constexpr std::chrono::seconds kQuietAfterStorm{2};
  if (!m_heapTrim) m_heapTrim = std::make_unique<HeapTrim>(this, kQuietAfterStorm);
  m_heapTrim->request();
}

void CModelManager::onProcessSatusChanged(int row, bool processed) {
  QStandardItemModel* model = m_models[AlarmInfoList];
  const int first = row == -1 ? 0 : row;
  const int last = row == -1 ? model->rowCount() - 1 : row;
  for (int r = std::max(first, 0); r <= last && r < model->rowCount(); ++r) {
    model->setData(model->index(r, kAlarmState), processed ? tr("Processed") : tr("Unprocess"));
    QStandardItem* item = model->item(r, kAlarmState);
    if (!item) continue;
    item->setTextAlignment(Qt::AlignCenter);
    if (item->data(ProjectIdRole).toBool() == processed) continue;
    item->setData(processed, ProjectIdRole);
    item->setForeground(processed ? kProcessedText : kUnprocessedText);
    item->setBackground(processed ? kProcessedBack : kUnprocessedBack);
    m_unprocessedAlarmCount += processed ? -1 : 1;
  }
  emit updateUnprocessedAlarmNum(model->rowCount(), m_unprocessedAlarmCount);
}

void CModelManager::onClearList() {
  QStandardItemModel* model = m_models[AlarmInfoList];
  model->removeRows(0, model->rowCount());
  rowsDropped();
  m_pendingAlarms.clear();
  m_unprocessedAlarmCount = 0;
  // "No." is the place in the list to an operator: an emptied list counts
  // from 1 again.
  m_alarmSerial = 0;
  emit updateUnprocessedAlarmNum(0, 0);
}
