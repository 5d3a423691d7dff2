// The main and extra stream encode page of one channel (type 41): codec,
// resolution, quality, frame rate, bit-rate control, bit rate and I-frame
// interval of both streams, their video and audio switches, the profile,
// smart encode and the audio codec, over the encode record that holds
// every channel of the device and its encode capabilities.
//
// Each choice is written into the page's record at once and asks the
// engine (through the router, by value) which bit rates suit it; the
// answers fill the bit-rate lists, as do the qualified rates that follow
// every read of the record. A change of the main resolution re-divides the
// device's encode capacity between the streams once its answer arrives.
// A save sends the whole record for the bound channel.
//
// In a camera's parameter tabs (embeddedInCamera) the channel chooser is
// hidden. GUI thread only.
#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QVector>
#include <array>
#include <cstdint>

#include "EncodeRecord.h"
#include "framework/CConfigPageBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class CMultiChannelConfig;

class CEncodeMediaConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = EncodeRecord::kType;
  static constexpr int kSize = EncodeRecord::kSize;
  // Words of a bit-rate request's block, and the values an answer lists.
  static constexpr int kRequestWords = 32;
  static constexpr int kListedRates = 6;
  // The word of the extra stream's request that marks a selection the
  // page made itself while re-dividing the capacity.
  static constexpr int kRebalanceMark = 7;
  // Frame-rate ceilings a device may give; a larger one is held to this.
  static constexpr int kMaxFrameRate = 120;
  static constexpr int kMainStream = 0;
  static constexpr int kExtraStream = 1;
  // Smart-encode modes.
  static constexpr int kSmartClose = 0;
  static constexpr int kSmartPlus = 1;
  static constexpr int kSmartAi = 2;
  // Device type whose profile is chosen per channel.
  static constexpr int kCameraType = 2;

  explicit CEncodeMediaConfig(QWidget* parent = nullptr, int embeddedInCamera = 0);

  // Fills list with the first up to six positive values of values (as
  // decimal text) and selects the first at or above target; with none,
  // position 5 (no selection when fewer were listed).
  static void fillBitRateList(QComboBox* list, const int32_t* values, int count, int target);

  // The channel the form shows (the bound one; -1 shows 0).
  int shownChannel() const { return m_channel; }
  CMultiChannelConfig* multiChannelDialog() const { return m_multiChannel; }

 signals:
  // The whole record, the shown channel, the stream (0 main, 1 extra) and
  // the request block.
  void getCodeStearmValue(char* record, int channel, int stream, int* block);
  // The same for a frame-rate change, with the stream format asked about.
  void getCodeStreamValueByFrameChanged(char* record, int channel, char* format, int stream, int* block);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onSaveConfig() override;
  void onUpdateQualifiedRate(int stream, const QByteArray& values);
  void onUpdateEncodeBitRateValue(int stream, const QByteArray& values, int proposed);

  void onChangeCurrentIndexCompressionMain(int index);
  void onChangeCurrentIndexSmartH264Main(int index);
  void onChangeCurrentIndexSmartH264Extra(int index);
  void onChangeCurrentIndexResolutionMain(int index);
  void onChangeCurrentIndexQualityMain(int index);
  void onChangeCurrentIndexFPSMain(int index);
  void onChangeCurrentIndexStreamCtrlMain(int index);
  void onChangeCurrentIndexCompressionExtra(int index);
  void onChangeCurrentIndexResolutionExtra(int index);
  void onChangeCurrentIndexQualityExtra(int index);
  void onChangeCurrentIndexFPSExtra(int index);
  void onChangeCurrentIndexStreamCtrlExtra(int index);
  void onExtraVideoCheckStateChanged(int state);
  void onChangedSmartH264Enable(int state);
  void onChannelNoChanged(int index);
  void on_btnSet_clicked();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildForm(int embeddedInCamera);
  void setAllChildrenEnabled(bool enabled);
  // The chooser's channels for the bound device; false when the bound
  // channel is not among them (the dialog was asked to re-bind).
  bool fillChooser(long device, int channel);
  void fillProfile();
  void fillSmartChoosers(int codec, bool keep);
  void fillFrameRates(QComboBox* list, int count, int selected);
  void setExtraStreamControlsEnabled(bool on);
  // The enabling the page's own rules give after a load.
  void applyEnableRules();
  // The stream's format of the shown settings block (main or extra).
  int formatAt(int stream) const;
  int32_t formatWord(int stream, int field) const;
  void setFormatWord(int stream, int field, int32_t value);
  // A digital channel's request slot gets the stream's format first.
  void copyToRequestSlot(int stream);
  void request(int stream, int* block);
  void requestByFrame(int stream);
  void rebalanceCapacity();
  int32_t header(int offset) const;
  void connectRequests();

  char* m_record = nullptr;
  bool m_embedded = false;
  long m_chooserDevice = -1;
  int m_channel = 0;
  int m_settings = -1;     // the shown channel's settings block
  int m_requestSlot = -1;  // a digital channel's request slot, else -1
  std::array<char, EncodeRecord::kSettingsBytes> m_work{};
  bool m_ntsc = false;
  bool m_h265x = false;
  bool m_loaded = false;
  bool m_resolutionPending = false;
  bool m_programmaticSelection = false;
  bool m_profilePerChannel = false;
  bool m_profileShown = false;
  std::array<int, kRequestWords> m_request{};
  std::array<int, kRequestWords> m_extraResolutionRequest{};
  QVector<QMetaObject::Connection> m_requestConnections;
  CMultiChannelConfig* m_multiChannel = nullptr;

  QLabel* m_labelChannel = nullptr;
  QComboBox* m_chooser = nullptr;
  QComboBox* m_compression[2] = {};
  QComboBox* m_resolution[2] = {};
  QComboBox* m_quality[2] = {};
  QComboBox* m_fps[2] = {};
  QComboBox* m_control[2] = {};
  QComboBox* m_bitRate[2] = {};
  QComboBox* m_interval[2] = {};
  QCheckBox* m_video[2] = {};
  QCheckBox* m_audio[2] = {};
  QLabel* m_labelProfile = nullptr;
  QComboBox* m_profile = nullptr;
  QLabel* m_labelSmart = nullptr;
  QComboBox* m_smart[2] = {};
  QCheckBox* m_smartEnable = nullptr;
  QLabel* m_labelRemote = nullptr;
  QPushButton* m_set = nullptr;
  QLabel* m_labelAudioCodec = nullptr;
  QComboBox* m_audioCodec = nullptr;
};
