// The Overlay page (function 46, record type 42, 1,413,520 bytes, the whole
// device): over a snapshot of the bound channel the operator drags the
// channel title, the time and the OSD block and draws up to four privacy
// masks, switches the overlays, edits the channel name, all names and the
// OSD lines (dialogs), and at the device level the status overlays and the
// display resolution. Positions are stored in 1/8192 of the picture; a save
// renders the title and the OSD lines into the record's 1-bit bitmaps.
// Overlays and masks the operator did not move are written back as read, so
// an Apply never creeps them up and left. The check boxes, the name and the
// status bytes go through the page's RecordTable; the page keeps the views,
// the geometry, the name rule, the bitmaps and the resolution, and counts a
// moved box or mask, an accepted dialog's texts and another resolution as
// edits of its own. The snapshot comes from the dialog, asked by capture().
// GUI thread only.
#pragma once

#include <QPointer>
#include <QRect>
#include <array>

#include "framework/CConfigPageBase.h"
#include "system/OutputModeRecord.h"

class COsdInfoWidget;
class COverplayOSDWidget;
class CRegionalCoverageWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;

class COutputModeConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = OutputModeRecord::kType;
  static constexpr int kSize = OutputModeRecord::kSize;
  static constexpr int kPictureWidth = 650;
  static constexpr int kPictureHeight = 500;
  enum OverlayKind { Title = 0, Time = 1, Osd = 2 };

  static RecordTable recordTable();

  explicit COutputModeConfig(QWidget* parent = nullptr);

  // The picture rectangle in the page.
  QRect pictureRect() const;
  COverplayOSDWidget* titleWidget() const { return m_title; }
  COverplayOSDWidget* timeWidget() const { return m_time; }
  COsdInfoWidget* osdWidget() const { return m_osd; }
  CRegionalCoverageWidget* maskWidget(int i) const { return i >= 0 && i < 4 ? m_masks[size_t(i)] : nullptr; }

 signals:
  // Asks for a snapshot of the bound channel (on every show).
  void capture();

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onApply() { onSaveConfig(); }
  void onOK();
  void onUpdateCapturePic(const QString& path);
  void onAddReginMask();
  void onReginMaskStateChanged(int state);
  void onChannelStateChanegd(int state);
  void onTimeStateChanged(int state);
  void onOsdStateChanged(int state);
  void onChannelNameChanged(const QString& text);
  void onChannelNameSetting();
  void onOsdInfoSetting();
  // The dialog bound another device or channel: the mask rows follow the
  // device's analog channels (unchanged when its record cannot be read).
  void onDeviceChanged(long device, int channel);
  void onNotifySavedResult(int nType, int nResult) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool completeRecord(char* record, int size) override;
  bool hasOwnEdits() const override;

 private:
  // Which controls a view shows.
  struct View {
    bool name = true, perChannel = true, osd = true, status = true, names = false;
  };
  // The view of the loaded channel (a channel past the device's keeps the
  // last one), shown again after every load of the binder, which shows
  // every field it fills.
  void applyViews(int channel);
  void showView();
  // What the form shows now is what the record holds: no own edits.
  void takeOwnEditsAsSaved();
  void ownEdit() {
    if (!m_loading) noteOwnEdit();
  }
  void placeOverlayWidget(int kind);
  void placeMaskWidgets();
  void storeOverlayPosition(int kind, char* record, int size) const;
  void storeMaskRects(char* record, int size) const;
  void storeBitmaps(char* record, int size) const;
  COverplayOSDWidget* textWidget(int kind);
  COsdInfoWidget* osdBox();
  int recordChannel() const { return m_channel; }
  int itemAt(int kind) const;

  char* m_record = nullptr;
  QLabel* m_video = nullptr;
  QLineEdit* m_name = nullptr;
  QToolButton* m_namesSetting = nullptr;
  QLabel* m_namesLabel = nullptr;
  QCheckBox* m_showTitle = nullptr;
  QCheckBox* m_showTime = nullptr;
  QSlider* m_transparency = nullptr;
  QLabel* m_transparencyValue = nullptr;
  QCheckBox* m_recordStatus = nullptr;
  QCheckBox* m_alarmStatus = nullptr;
  QCheckBox* m_antiShake = nullptr;
  QLabel* m_resolutionLabel = nullptr;
  QComboBox* m_resolution = nullptr;
  QCheckBox* m_maskOverlay = nullptr;
  QToolButton* m_addMask = nullptr;
  QCheckBox* m_showOsd = nullptr;
  QToolButton* m_osdSetting = nullptr;
  QLabel* m_nameLabel = nullptr;

  COverplayOSDWidget* m_title = nullptr;
  COverplayOSDWidget* m_time = nullptr;
  COsdInfoWidget* m_osd = nullptr;
  std::array<CRegionalCoverageWidget*, 4> m_masks{};
  // Where the last load put each text box and mask: one still there was not moved.
  std::array<QPoint, 3> m_placed{};
  std::array<QRect, 4> m_placedMasks{};
  std::array<bool, 4> m_maskLoaded{};
  int m_loadedResolution = -1;
  View m_view;
  QString m_lastName;
  int m_channel = 0;
  bool m_loading = false;
};
