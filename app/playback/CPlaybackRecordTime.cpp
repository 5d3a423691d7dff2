/*
 * Turns the answers of a record search into timeline rows, and clicks on those rows into play
 * requests. onRecordSearched files an accepted record in m_maps and draws it on the panel; m_keys
 * and m_lastRow decide which row it gets. Seeking and playing read those maps and emit
 * playRecords, while pause, stop, frame and speed calls go to CGlobalLogic by window number.
 * m_sync chooses between one row and the rows up to m_lastRow. onClearRecordList has to run before
 * a new search, or the new answers join the old rows.
 */
#include "CPlaybackRecordTime.h"

#include <QGridLayout>
#include <cstring>

#include "CTimePanel.h"
#include "RecordTexts.h"
#include "core/facade/CGlobalLogic.h"
#include "widgets/Skin.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

constexpr int kSearchEnd = -2;
constexpr int kNoSearch = -25;
constexpr int kNoRecord = -1;
constexpr int kVendorWithoutSearch = 2;
const char* const kKeyFormat = "yyyyMMddhhmmss";

// Record times are whole 64-bit seconds: dates after 2038 stay right.
QDateTime recordMoment(int64_t seconds) { return RecordTexts::recordTime(seconds); }

}  // namespace

// A source below 1 gives flag 1, and a source of 1 or more gives flag 0. onRecordSearched compares
// the Origin of each record with this flag.
CPlaybackRecordTime::CPlaybackRecordTime(int firstWnd, int source, QWidget* parent)
    : CPlaybackRecordBase(firstWnd, parent), m_panel(new CTimePanel), m_sourceFlag(source < 1 ? 1 : 0) {
  setObjectName(QStringLiteral("PlaybackRecordTime"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  grid->addWidget(m_panel, 0, 0);
  connect(m_panel, &CTimePanel::currentTimeChanged, this, &CPlaybackRecordTime::onSeekTime);
  connect(m_panel, &CTimePanel::currentRowChanged, this, &CPlaybackRecordTime::currentItemChanged);
}

// Type 4 has no case of its own: like any unlisted number it gets the RecordMannal colour.
QColor CPlaybackRecordTime::typeColour(int type) {
  switch (type) {
    case 1: return skinColor(SkinColor::RecordIOAlarm);
    case 2: return skinColor(SkinColor::RecordMotion);
    case 3: return skinColor(SkinColor::RecordRegular);
    case 5: return skinColor(SkinColor::RecordKey);
    case 6: return skinColor(SkinColor::RecordCustom);
    default: return skinColor(SkinColor::RecordMannal);
  }
}

// Year-first digits of fixed width make the text order of the map keys the order in time.
// recordsFrom relies on this when it takes the first entry of a row as its earliest record.
QString CPlaybackRecordTime::startKey(const Kelm_RecordInfo& record) {
  return recordMoment(record.StartTime).toString(QLatin1String(kKeyFormat));
}

// Channels count from 0 but are shown from 1, so channel 0 of a device named Gate reads "Gate-1".
// If the device lookup fails, the name stays empty and the label is "-1". strnlen bounds the read
// for a name that fills its array without a terminating zero.
QString CPlaybackRecordTime::rowLabel(const Kelm_RecordInfo& record) const {
  Kelm_DeviceInfo info{};
  QString name;
  if (CGlobalLogic::Instance()->getDeviceInfo(record.DeviceID, &info) > 0)
    name = QString::fromLocal8Bit(info.Name, qsizetype(strnlen(info.Name, sizeof info.Name)));
  return QStringLiteral("%1-%2").arg(name).arg(record.Channel + 1);
}

// Rows are only added, never removed: with an empty panel, row 2 makes three rows. Callers run
// this before they set a row's text or segments.
void CPlaybackRecordTime::ensureRows(int row) {
  while (m_panel->rowCount() <= row) m_panel->addRow(QString());
}

// Maps, keys and m_lastRow are reset together because a key's position in m_keys names its map.
// The synchronous state and the source flag outlive the clearing.
void CPlaybackRecordTime::onClearRecordList() {
  for (RowMap& map : m_maps) map.clear();
  m_panel->clear();
  m_keys.clear();
  m_earliest = QDateTime();
  m_shownDate = QDate();
  m_lastRow = -1;
}

void CPlaybackRecordTime::onRecordSearched(int deviceId, int channel, Kelm_RecordInfo record, int result) {
  const QDateTime start = recordMoment(record.StartTime);
  QDateTime end = recordMoment(record.EndTime);
  // Only the drawn segment is cut: a record from 23:50 to 00:20 is drawn up to 23:59:59, while the
  // stored record keeps its own EndTime for recordsFrom.
  if (end.date().day() != start.date().day()) end = QDateTime(start.date(), QTime(23, 59, 59));
  if (result < 0) {
    // The end marker is a negative result too, but it calls for no message.
    if (result == kSearchEnd) return;
    Kelm_DeviceInfo info{};
    const bool known = CGlobalLogic::Instance()->getDeviceInfo(deviceId, &info) > 0;
    QString text;
    if (result == kNoSearch) {
      text = tr("Function does not support");
    } else if (result == kNoRecord) {
      const QString name =
          known ? QString::fromLocal8Bit(info.Name, qsizetype(strnlen(info.Name, sizeof info.Name)))
                : QString();
      text = name + tr("channel:") + QString::number(channel + 1) + tr("no record file");
    }
    // Comes after the other texts on purpose of order: for a known device of this vendor it
    // replaces even the "no record file" text.
    if (known && info.Vendor == kVendorWithoutSearch) text = tr("Function does not support");
    FancyMessageBox::showMessage(text);
    return;
  }
  if (record.Origin != m_sourceFlag) return;
  const QString key = QStringLiteral("%1-%2").arg(record.DeviceID).arg(record.Channel);
  int row = int(m_keys.indexOf(key));
  if (row < 0) {
    // A new channel beyond the sixteenth is dropped without a message, as m_maps has no place for
    // it. Channels that already have a row still take further records.
    if (m_keys.size() >= kMaxRows) return;
    m_keys.append(key);
    row = ++m_lastRow;
  }
  // The key has a resolution of one second, so a later answer for the same channel and start
  // second replaces the stored record.
  m_maps[size_t(row)].insert(startKey(record), record);
  // The first accepted record sets the date of the panel, and records of other days leave it as it
  // is until the list is cleared.
  if (m_shownDate.isNull()) {
    m_shownDate = start.date();
    m_panel->setDate(m_shownDate);
  }
  ensureRows(row);
  m_panel->setRowText(row, rowLabel(record));
  m_panel->addTime(row, start, end, typeColour(record.RecordType));
  // m_earliest spans all rows, but only the row just answered is moved to it. If row 0 began at
  // 08:00 and row 1 answers with 09:00, row 1 is set to 08:00.
  if (m_earliest.isNull() || m_earliest > start) m_earliest = start;
  m_panel->setCurrentTime(row, m_earliest);
}

// With records 08:00-09:00 and 10:00-11:00, 08:30 gives both, 09:30 gives the second and 07:59
// gives none. A record that ends exactly at the moment is left out. The row is not checked here,
// so callers must pass one that m_maps holds.
QList<Kelm_RecordInfo> CPlaybackRecordTime::recordsFrom(int row, const QDateTime& t) const {
  QList<Kelm_RecordInfo> out;
  const RowMap& map = m_maps[size_t(row)];
  if (map.isEmpty()) return out;
  const qint64 moment = t.toSecsSinceEpoch();
  if (moment < recordMoment(map.first().StartTime).toSecsSinceEpoch()) return out;
  for (const Kelm_RecordInfo& record : map)
    if (recordMoment(record.EndTime).toSecsSinceEpoch() > moment) out.append(record);
  return out;
}

// In single mode a click where nothing is left to play emits nothing. In synchronous mode each row
// is asked for the same moment, and rows without records from there on are skipped.
void CPlaybackRecordTime::onSeekTime(int row, QDateTime time) {
  if (time.isNull() || !time.isValid()) return;
  if (m_sync == 0) {
    if (!inRange(row)) return;
    const QList<Kelm_RecordInfo> records = recordsFrom(row, time);
    if (!records.isEmpty()) emit playRecords(row, records, time);
    return;
  }
  int started = 0;
  for (int i = 0; i <= m_lastRow; ++i) {
    const QList<Kelm_RecordInfo> records = recordsFrom(i, time);
    if (records.isEmpty()) continue;
    emit playRecords(i, records, time);
    ++started;
  }
  // Sent even when no row started, with 0 as the count.
  emit changedSynPlayWndNum(started);
}

void CPlaybackRecordTime::onChangeCurrentItem(int row) { m_panel->setCurrentRow(row); }

void CPlaybackRecordTime::setItemCurrentTime(int row, QDateTime time) { m_panel->setCurrentTime(row, time); }

// Plays whole rows in order of start time. No moment was chosen, so a null QDateTime goes along.
// The message for an empty row belongs to single mode; synchronous mode passes over empty rows
// silently.
void CPlaybackRecordTime::onPlayRecord(int row) {
  if (m_sync == 0) {
    if (!inRange(row)) return;
    const RowMap& map = m_maps[size_t(row)];
    if (map.isEmpty()) {
      FancyMessageBox::showMessage(tr("This channel has not record!"));
      return;
    }
    emit playRecords(row, map.values(), QDateTime());
    return;
  }
  for (int i = 0; i <= m_lastRow; ++i)
    if (!m_maps[size_t(i)].isEmpty()) emit playRecords(i, m_maps[size_t(i)].values(), QDateTime());
}

void CPlaybackRecordTime::onPlayRecordsDirect(int index, QList<Kelm_RecordInfo> records) {
  // front() below needs a non-empty list, and the index goes straight into m_maps, which does not
  // check it.
  if (records.isEmpty() || index < 0 || index >= kMaxRows) return;
  m_maps[size_t(index)].clear();
  m_panel->clear(index);
  m_earliest = QDateTime();
  m_shownDate = QDate();
  const Kelm_RecordInfo& record = records.front();
  const QString key = QStringLiteral("%1-%2").arg(record.DeviceID).arg(record.Channel);
  m_keys.removeAll(key);
  m_keys.append(key);
  m_maps[size_t(index)].insert(startKey(record), record);
  const QDateTime start = recordMoment(record.StartTime);
  const QDateTime end = recordMoment(record.EndTime);
  m_shownDate = start.date();
  m_panel->setDate(m_shownDate);
  ensureRows(index);
  m_panel->setRowText(index, rowLabel(record));
  m_panel->addTime(index, start, end, typeColour(record.RecordType));
  m_panel->setCurrentTime(index, start);
}

// Row i plays in window firstWndNo() + i: with first window 16 and m_lastRow 2 the call gets 16,
// 17 and 18. Before the first row exists m_lastRow is -1 and nothing is called.
template <typename F>
void CPlaybackRecordTime::forEachWindow(F call) {
  for (int i = 0; i <= m_lastRow; ++i) call(firstWndNo() + i);
}

// Takes a row and adds the first window number itself, whereas StopPlayback, onPreFrame and
// onNextFrame take a window number and pass it on unchanged.
void CPlaybackRecordTime::onPlayOrPause(int row) {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  if (m_sync != 0)
    forEachWindow([logic](int w) { logic->pasuePlayback(w); });
  else
    logic->pasuePlayback(firstWndNo() + row);
}

void CPlaybackRecordTime::StopPlayback(int wndNo) {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  if (m_sync != 0)
    forEachWindow([logic](int w) { logic->stopPlayback(w); });
  else
    logic->stopPlayback(wndNo);
}

void CPlaybackRecordTime::onPreFrame(int wndNo) {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  if (m_sync != 0)
    forEachWindow([logic](int w) { logic->playbackPreFrame(w); });
  else
    logic->playbackPreFrame(wndNo);
}

void CPlaybackRecordTime::onNextFrame(int wndNo) {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  if (m_sync != 0)
    forEachWindow([logic](int w) { logic->playbackNextFrame(w); });
  else
    logic->playbackNextFrame(wndNo);
}

// The range test ignores a row that no search has filled, such as -1 when nothing is selected.
void CPlaybackRecordTime::onPlaybackFasted(int row) {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  if (m_sync != 0)
    forEachWindow([logic](int w) { logic->fastPlayback(w); });
  else if (inRange(row))
    logic->fastPlayback(firstWndNo() + row);
}

void CPlaybackRecordTime::onPlaybackSlowed(int row) {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  if (m_sync != 0)
    forEachWindow([logic](int w) { logic->slowPlayback(w); });
  else if (inRange(row))
    logic->slowPlayback(firstWndNo() + row);
}
