// The timed snapshot page (function 55, record type 252): one record of 64
// channel entries and the device-wide "Breviary" flag, read and saved for
// the channel chosen, whose entry the page shows: the mode (interval,
// timed or closed), for the interval mode one interval per destination
// (e-mail, FTP, picture storage; each from 4 s a channel of the device to
// 86400 s, or off), and for the timed mode up to 256 time points of the day,
// each with its destinations, kept sorted, at least 5 s apart. A running
// clock gives the time that Add puts into the list.
//
// The chooser lists at most the record's 64 channels; a channel outside
// them, or the device itself, is never read or saved. A save rewrites the
// shown entry (its whole point list: unused points are zero) and, where
// offered, the flag; the other entries go back as read. GUI thread only.
#pragma once

#include <QTime>
#include <QVector>

#include "framework/ChannelOnlyPage.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QTimeEdit;
class QTimer;

class CSnapScheduleConfig : public ChannelOnlyPage {
  Q_OBJECT

 public:
  static constexpr int kType = 252;
  static constexpr int kSize = 591112;
  static constexpr int kChannels = 64;
  static constexpr int kEntryBytes = 9236;
  static constexpr int kBreviary = 591104;
  static constexpr int kCapBreviary = 179;
  // Within an entry.
  static constexpr int kMode = 0;
  static constexpr int kPointCount = 4;
  static constexpr int kFtpInterval = 8;
  static constexpr int kEmailInterval = 12;
  static constexpr int kStorageInterval = 16;
  static constexpr int kPoints = 20;
  static constexpr int kPointBytes = 36;
  static constexpr int kMostPoints = 256;
  // The least interval the device takes for each of its channels.
  static constexpr int kSecondsPerChannel = 4;
  static constexpr int kLongestInterval = 86400;
  // Points closer than this to another are refused.
  static constexpr int kLeastGapSeconds = 5;
  enum Mode { Interval = 0, Timed = 1, Closed = 2 };
  // What Add does with a time next to the listed ones.
  enum Addition { Added, AlreadyListed, TooClose, ListFull };

  static RecordTable recordTable();
  // Whether time joins the listed times: a time listed already is not added
  // again, one less than 5 s from a listed one is refused (within one day:
  // 23:59:58 and 0:00:01 are far apart), and a full list takes none.
  static Addition addition(const QVector<QTime>& listed, const QTime& time);
  // The round trip's change: each enabled interval a second longer and a
  // time point added where the list is open, else the timed mode chosen.
  static QVector<QWidget*> editEntry(QWidget* page);

  explicit CSnapScheduleConfig(QWidget* parent = nullptr);

  QStandardItemModel* model() const { return m_model; }
  QTimeEdit* clock() const { return m_clock; }
  int mode() const { return m_mode; }

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  // Nothing is sent for a channel outside the record's entries.
  void onSaveConfig() override;
  void on_groupButton_clicked(int id);
  void onUpdateDateTime();
  void onChannelNoChanged(int nIndex);
  void onOK();
  void onApply() { onSaveConfig(); }
  void on_btnAdd_clicked();
  void on_btnDelete_clicked();

 private:
  struct Destination {
    QCheckBox* box;
    QSpinBox* interval;
    int offset;
  };
  // The entry as the form shows it, and back.
  void loadEntry(const char* entry, int size);
  void storeEntry(char* entry, int size) const;
  void appendPoint(const QTime& time, bool email, bool ftp, bool storage);
  // Sorted by time, numbered from 1; the marks stay with their rows.
  void sortAndRenumber();
  QVector<QTime> listedTimes() const;
  void edited();

  char* m_record = nullptr;
  int m_mode = Closed;
  bool m_filling = false;  // the list is being filled or numbered
  long m_filledDevice = -1;
  QComboBox* m_channels;
  QButtonGroup* m_modes;
  QWidget* m_intervalFrame;
  QWidget* m_uploadFrame;
  QVector<Destination> m_destinations;  // e-mail, FTP, storage
  QCheckBox* m_upEmail;
  QCheckBox* m_upFtp;
  QCheckBox* m_upStorage;
  QTimeEdit* m_clock;
  QTimer* m_tick;
  QTableView* m_table;
  QStandardItemModel* m_model;
};
