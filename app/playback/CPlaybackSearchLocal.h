// The search form of the local playback page: the device tree with check
// boxes, a record type (0..4) and a time range. Search checks the request,
// has the page close its playbacks and empty its panels, then has the tree
// report every checked channel, one query each (at most 16). Local searches
// need no logged-in device. GUI thread only.
#pragma once

#include <QDateTime>
#include <QWidget>

class CDeviceTreeWidget;
class QComboBox;
class QDateTimeEdit;
class QToolButton;

class CPlaybackSearchLocal : public QWidget {
  Q_OBJECT

 public:
  explicit CPlaybackSearchLocal(QWidget* parent);

  CDeviceTreeWidget* tree() const { return m_tree; }
  QDateTimeEdit* beginEdit() const { return m_begin; }
  QDateTimeEdit* endEdit() const { return m_end; }
  QComboBox* typeBox() const { return m_type; }

 signals:
  void getSelectedChannels();
  void preSearchRecord();
  void queryRecord(int deviceId, int channel, QDateTime begin, QDateTime end, int type);
  void noticeHasSelectedChannels(bool has);

 public slots:
  void onSearch();
  void onGetedSearchedChannel(int deviceId, int channel);
  void onChangeRecordPannelType(int type);

 private:
  CDeviceTreeWidget* m_tree;
  QComboBox* m_type;
  QDateTimeEdit* m_begin;
  QDateTimeEdit* m_end;
  QToolButton* m_search;
  int m_panelType = 0;
};
