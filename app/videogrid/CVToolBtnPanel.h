// The button strip under a video grid. Kind 0 (the live-view pages) offers a
// button per split mode, the maximize button, the tour button with its
// tour-group chooser and a volume group that stays hidden; every other kind
// (the tour editor, the TV wall's decoder display) offers split buttons only.
// The bar keeps no window state: it turns clicks into changeWindowMode and
// triggerFunction and shows the tour state its owner reports back.
//
// Split clicks go through onGroupBtnClicked, so "GUI/ForbidChange" locks the
// split on every bar.
// GUI thread only.
#pragma once

#include <QWidget>
#include <array>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QSlider;
class QToolButton;

class CVToolBtnPanel : public QWidget {
  Q_OBJECT

 public:
  // Function codes of triggerFunction.
  enum Function { Maximize = 0, SaveView = 1, CloseVideo = 2, CloseAllVideo = 3, DigitalZoom = 4, Tour = 5 };
  static constexpr int kFunctionCount = 6;
  // The engine's channel-volume record (configuration types 504-507): a valid
  // word, a 32-character audio mode, then the left and right volumes.
  static constexpr int kVolumeRecordSize = 2564;
  static constexpr int kLeftVolumeOffset = 36;
  static constexpr int kRightVolumeOffset = 40;

  CVToolBtnPanel(const int* modes, int modeCount, QWidget* parent, int kind);
  ~CVToolBtnPanel() override;

  // The chosen tour group: -1 for "ALL", a group id, or 0 while the chooser
  // is empty.
  int currentTourGroupId() const;
  // Copies kVolumeRecordSize bytes into the volume record and shows its left
  // volume when the record is valid (first byte set).
  void setVolumeData(const void* record);
  const void* volumeData() const { return m_volume.data(); }
  int kind() const { return m_kind; }

 signals:
  void changeWindowMode(int mode);
  void triggerFunction(int code);
  void updateTourStatus(bool touring);
  void updateRangeStatus(bool on);
  void saveValumeData();
  void updateRecordStatus(bool recording);

 public slots:
  void onVolumeValueChange(int value);
  void onVolumeValueSave();
  // A split mode was clicked: refused with a notice while the window mode is
  // locked, else changeWindowMode(mode).
  void onGroupBtnClicked(int mode);
  void onUpdateTourStatus(bool touring);
  void onUpdateRangeStatus(bool on);
  void onUpdateRecordStatus(bool recording);
  // Refills the tour-group chooser ("ALL", then each tour group), keeping the
  // chosen row when it still exists.
  void updateTourTask();

 private:
  QGroupBox* buildSplitGroup(const int* modes, int modeCount);
  QGroupBox* buildFunctionGroup();
  QGroupBox* buildVolumeGroup();
  QToolButton* functionButton(int code);
  static QString toolTipText(int code);
  static QString iconBaseName(int code);

  int m_kind;
  QComboBox* m_tourChooser;
  QToolButton* m_tourButton = nullptr;
  QToolButton* m_maximizeButton = nullptr;
  // Not built on any bar of this program; the slots that restyle them check.
  QToolButton* m_zoomButton = nullptr;
  QToolButton* m_recordAllButton = nullptr;
  QGroupBox* m_volumeGroup = nullptr;
  QSlider* m_volumeSlider = nullptr;
  QLabel* m_volumeLabel = nullptr;
  QButtonGroup* m_splitButtons;
  QButtonGroup* m_functionButtons;
  std::array<char, kVolumeRecordSize> m_volume{};
};
