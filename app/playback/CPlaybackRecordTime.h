// The time-mode record panel of a playback page: the answers of a search
// become at most 16 timeline rows, one per device channel ("dev-ch" in the
// order of first answers), each file a coloured segment clipped to the end
// of its start day. A click on a row asks the page to play that channel from
// the clicked second; in synchronous mode every row plays from it. The
// panel never plays anything itself. GUI thread only.
#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QStringList>
#include <array>

#include "CPlaybackRecordBase.h"
#include "core/facade/FacadeTypes.h"

class CTimePanel;

class CPlaybackRecordTime : public CPlaybackRecordBase {
  Q_OBJECT

 public:
  static constexpr int kMaxRows = 16;
  using RowMap = QMap<QString, Kelm_RecordInfo>;

  CPlaybackRecordTime(int firstWnd, int source, QWidget* parent);

  CTimePanel* timePanel() const { return m_panel; }
  int lastRow() const { return m_lastRow; }
  const RowMap& rowRecords(int row) const { return m_maps.at(size_t(row)); }
  QStringList rowKeys() const { return m_keys; }
  bool isSynchronous() const { return m_sync != 0; }
  // The segment colour of a record type.
  static QColor typeColour(int type);

 signals:
  void playRecords(int row, QList<Kelm_RecordInfo> records, QDateTime start);
  void currentItemChanged(int row);
  void changedSynPlayWndNum(int rows);

 public slots:
  void onClearRecordList();
  void onRecordSearched(int deviceId, int channel, Kelm_RecordInfo record, int result);
  void onSeekTime(int row, QDateTime time);
  void onChangeCurrentItem(int row);
  void setItemCurrentTime(int row, QDateTime time);
  void onPlayRecordsDirect(int index, QList<Kelm_RecordInfo> records);
  void onSynPlayStateChanged(int state) { m_sync = state; }
  void onRecordTypeSearch(int) {}

  void onPlayOrPause(int row) override;
  void StopPlayback(int wndNo) override;
  void onPreFrame(int wndNo) override;
  void onNextFrame(int wndNo) override;
  void onPlayRecord(int row) override;
  void onPlaybackFasted(int row) override;
  void onPlaybackSlowed(int row) override;

 private:
  static QString startKey(const Kelm_RecordInfo& record);
  QString rowLabel(const Kelm_RecordInfo& record) const;
  void ensureRows(int row);
  // The records of a row from moment t on: empty when t is before its first.
  QList<Kelm_RecordInfo> recordsFrom(int row, const QDateTime& t) const;
  bool inRange(int row) const { return row >= 0 && row <= m_lastRow; }
  template <typename F>
  void forEachWindow(F call);

  CTimePanel* m_panel;
  std::array<RowMap, kMaxRows> m_maps;
  QStringList m_keys;
  int m_lastRow = -1;
  QDateTime m_earliest;
  QDate m_shownDate;
  int m_sync = 0;
  int m_sourceFlag;
};
