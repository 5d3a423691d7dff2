// The channel mode page (function 44, record type 71, 4,696 bytes): how a
// hybrid recorder divides its channels between analog and network inputs.
// A table lists the device's modes with a column per resolution class any
// mode uses (analog classes under "VirtualChannel", network ones under
// "NetChannel"); a checked row is the mode a save sets. Where the device
// offers it (capability byte 10), a custom layout fixes the total channel
// count with the count buttons and marks each channel analog or digital
// with a switch per channel: analog channels form a leading block and only
// the channels at the border switch, within the mode's maximum analog and
// digital counts.
//
// The record's counts are held to the room it has (32 modes, 32 custom
// rows, 64 switches); a save writes the checked mode, the custom switch,
// the applied count and the channel types, and keeps the stored layout
// when no count was ever applied. GUI thread only.
#pragma once

#include <QMap>
#include <QStringList>

#include "framework/CConfigPageBase.h"

class CChnDAModeWnd;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QModelIndex;
class QRadioButton;
class QStandardItemModel;
class QTableView;

class CChannelModeConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 71;
  static constexpr int kSize = 4696;
  static constexpr int kPlaybackInfo = 0;
  static constexpr int kModeCount = 132;
  static constexpr int kModes = 136;
  static constexpr int kModeBytes = 64;
  static constexpr int kMaxModes = 32;
  static constexpr int kCurrentMode = 2184;
  static constexpr int kCustomEnabled = 2188;
  static constexpr int kCustomChannelCount = 2192;
  static constexpr int kChannelTypes = 2196;
  static constexpr int kCustomRowMax = 2260;
  static constexpr int kCustomRows = 2264;
  static constexpr int kRowBytes = 76;
  static constexpr int kRowMaxDigital = 64;
  static constexpr int kRowMaxAnalog = 68;
  static constexpr int kRowWindowCount = 72;
  static constexpr int kMaxChannels = 64;
  static constexpr int kCapCustom = 10;
  static constexpr int kCapXpoe = 202;

  static RecordTable recordTable();
  // The round trip's change: the next mode row clicked.
  static QVector<QWidget*> chooseAnotherMode(QWidget* page);

  explicit CChannelModeConfig(QWidget* parent = nullptr);

  QStandardItemModel* modeModel() const { return m_model; }
  const QStringList& headerLabels() const { return m_headers; }
  int selectedRow() const { return m_selectedRow; }
  int chosenChannelCount() const { return m_chosenChannelCount; }
  // The switch of channel index (1-based), or null.
  CChnDAModeWnd* channelWindow(int index) const { return m_windows.value(index); }
  QGridLayout* channelGrid() const { return m_grid; }

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onClickedDevicesTable(const QModelIndex& index);
  void onCheckBoxCustomClicked();
  void onButtonGroupClicked(int id);
  void onOK();
  void onApply() { onSaveConfig(); }
  void SetChannelMode(int nChnNum);
  void RefushAllChannelMode();
  void RefushChannelMode(int nChm);
  bool CheckChannelModule(int nChannel);
  void onUpdateChannelMode(int nId);
  void ChangeChannelMode(int nChm);

 private:
  int modeCount() const;
  int rowMax() const;
  // The custom row of row (its fields), null outside the rows the page accepts.
  const char* customRow(int row) const;
  int rowWord(int row, int at) const;
  int windowCount(int row) const;
  void buildModeTable();
  void showPlaybackNumbers(int row);
  void restoreCustomSettings();
  void updateCountButtons(int row);
  void layoutChannelWindows(int count);
  CChnDAModeWnd* makeWindow(int index);
  int typeOf(int index) const;
  void storeForm(char* record) const;
  bool capability(int byte) const;

  char* m_record = nullptr;
  QStandardItemModel* m_model = nullptr;
  QStringList m_headers;
  int m_selectedRow = -1;
  QButtonGroup* m_counts = nullptr;
  bool m_countButtonsShown = false;
  int m_chosenChannelCount = 0;  // 0: no count applied since the load
  int m_analogChannelCount = 0;
  QGridLayout* m_grid = nullptr;
  QMap<int, CChnDAModeWnd*> m_windows;

  QLabel* m_virtualLabel = nullptr;
  QWidget* m_space = nullptr;
  QLabel* m_netLabel = nullptr;
  QTableView* m_table = nullptr;
  QLabel* m_playback = nullptr;
  QLabel* m_playbackNum = nullptr;
  QLabel* m_playbackDefault = nullptr;
  QLabel* m_playbackDefaultNum = nullptr;
  QCheckBox* m_custom = nullptr;
  QFrame* m_radioFrame = nullptr;
  QFrame* m_moduleFrame = nullptr;
};
