// The multi-channel stream's settings ("Remote Preview"): a box dialog
// over copies of the encode record's 32-byte format and ability blocks.
// It offers the codecs and resolutions the ability allows, the frame rates
// its pixel budget leaves, the quality, and shows the bit rate it computes
// from the bit-rate tables. It sends nothing: the opener copies the format
// back only when the dialog was accepted, and the page's next save sends
// it. OK stays usable with "Enable" unticked, so the stream can be turned
// off again. GUI thread only.
#pragma once

#include <array>
#include <cstdint>

#include "widgets/frames/CBoxDialog.h"

class QCheckBox;
class QComboBox;
class QPushButton;

class CMultiChannelConfig : public CBoxDialog {
  Q_OBJECT

 public:
  static constexpr int kBlockBytes = 32;
  // The format block's words and bytes.
  static constexpr int kCompression = 0;
  static constexpr int kResolution = 4;
  static constexpr int kQuality = 12;
  static constexpr int kFrameRate = 16;
  static constexpr int kBitRate = 20;
  static constexpr int kIFrameInterval = 24;
  static constexpr int kEnable = 28;
  // The ability block's words.
  static constexpr int kCompressionMask = 0;
  static constexpr int kMaxPixelRate = 8;
  static constexpr int kResolutionMask = 16;

  explicit CMultiChannelConfig(QWidget* parent = nullptr);

  // The opener's copies of the two blocks, before every opening.
  void setBlocks(const char* ability, const char* format);
  void initEncodeParameters(int videoStandard, bool useTable1, bool useTable2, bool h265XName);
  const char* workFormat() const { return m_format.data(); }
  int32_t formatWord(int offset) const;

 public slots:
  void on_btnOK_clicked();
  void on_btnCancel_clicked();
  void onCheckEnabledChanged(int state);
  void onUpdateBitRate();
  void onChangeCurrentIndexCompression(int index);
  void onChangeCurrentIndexFrameRate(int index);
  void onChangeCurrentIndexQuality(int index);
  void onChangeCurrentIndexResolution(int index);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void fillForm();
  int32_t abilityWord(int offset) const;
  void setFormatWord(int offset, int32_t value);
  bool ntsc() const { return m_videoStandard > 0; }
  int maxFrameRate() const;
  // The resolutions listed: masked, no larger than the entry that bounds them.
  bool listed(int r, int bound) const;

  std::array<char, kBlockBytes> m_ability{};
  std::array<char, kBlockBytes> m_format{};
  int m_videoStandard = -1;
  bool m_useTable1 = false;
  bool m_useTable2 = false;
  bool m_h265xName = false;
  bool m_h265Selected = false;
  bool m_formLoaded = false;
  // The entry the resolution list is bounded by.
  int m_bound = 0;

  QCheckBox* m_enable = nullptr;
  QComboBox* m_compression = nullptr;
  QComboBox* m_resolution = nullptr;
  QComboBox* m_frameRate = nullptr;
  QComboBox* m_quality = nullptr;
  QComboBox* m_bitRate = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
};
