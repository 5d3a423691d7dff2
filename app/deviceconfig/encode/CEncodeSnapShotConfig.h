// The snapshot encode settings of a channel (type 43, the encode record
// again): resolution, picture quality and interval. No button offers it;
// tests reach it by its own row. A load shows channel k's settings (the
// bound channel c when its digital entry's snapshot is on, else channel 0),
// a save writes the form into channel c's entry; the device itself (-1)
// is channel 0, and a channel past the record's 64 is refused. GUI thread
// only.
#pragma once

#include "EncodeRecord.h"
#include "framework/CConfigPageBase.h"

class QComboBox;

class CEncodeSnapShotConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = EncodeRecord::kSnapshotType;
  static constexpr int kSize = EncodeRecord::kSize;
  // Per channel: the resolutions it offers (0: the default mask applies).
  static constexpr int kChannelResolutionMasks = 1252912;
  static constexpr int kDefaultResolutionMask = 1254204;
  // The snapshot's on byte of digital entry [c][c].
  static constexpr int kDigitalSnapEnable = 2258644 + 304;
  static constexpr int kDigitalSnapStride = 25740;
  static constexpr int kCameraType = 2;

  explicit CEncodeSnapShotConfig(QWidget* parent = nullptr);

  // The channel whose entry a load or save of bound channel uses; -1 for
  // one the record has no entry for.
  static int entryChannel(int boundChannel);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onSaveConfig() override;

 private:
  void setAllChildrenEnabled(bool enabled);
  void fillIntervals(bool camera);

  char* m_record = nullptr;
  QComboBox* m_resolution = nullptr;
  QComboBox* m_quality = nullptr;
  QComboBox* m_interval = nullptr;
};
