// The search form of the remote playback page: a device tree with check
// boxes, video or pictures, a record type and a time range. Search checks
// the request, has the page close its playbacks and empty its panels, then
// asks for each checked, logged-in channel (at most 16), after one query
// for device -101 that opens a new search at the engine. Every query of one
// search carries the same search number (0..9, wrapping).
// GUI thread only; the page answers isDownloading and isSearching directly.
#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QWidget>
#include <functional>

class CDeviceTreeWidget;
class QComboBox;
class QDateTimeEdit;
class QRadioButton;
class QToolButton;

class CPlaybackSearchDevice : public QWidget {
  Q_OBJECT

 public:
  using Channel = QPair<int, int>;
  // The device id of the query that opens a new search.
  static constexpr int kSearchStart = -101;
  static constexpr int kSearchNumbers = 10;

  explicit CPlaybackSearchDevice(QWidget* parent);

  CDeviceTreeWidget* tree() const { return m_tree; }
  QDateTimeEdit* beginEdit() const { return m_begin; }
  QDateTimeEdit* endEdit() const { return m_end; }
  QComboBox* typeBox() const { return m_type; }
  int searchCounter() const { return m_counter; }
  // The checked channels; the tree's by default (tests may give their own).
  void setChannelSource(std::function<QList<Channel>()> source) { m_channels = std::move(source); }
  // The type number of the chosen item as a query sends it.
  int queryType() const;

 signals:
  void isDownloading(bool& downloading);
  void isSearching(bool& searching);
  void preSearchRecord();
  void recordTypeSearch(int type);
  void queryRecord(int deviceId, int channel, QDateTime begin, QDateTime end, int type, int searchNo);
  void noticeHasSelectedChannels(bool has);
  void supportMerge(bool oneDay);
  void getSelectedChannels();

 public slots:
  void onSearch();
  void onGetedSearchedChannel(int deviceId, int channel);
  void onChangeRecordPannelType(int type);
  void onRadioVideoClicked();
  void onRadioPictureClicked();

 private:
  CDeviceTreeWidget* m_tree;
  QComboBox* m_type;
  QDateTimeEdit* m_begin;
  QDateTimeEdit* m_end;
  QRadioButton* m_video;
  QRadioButton* m_picture;
  QToolButton* m_search;
  int m_counter = -1;
  int m_panelType = 0;
  std::function<QList<Channel>()> m_channels;
};
