// The first-run guide ("Setup Wizard"): shown once to a user right after the
// first successful login. It asks for the volumes to record on (one check box
// per writable volume, nine to a row, the last one checked), the picture, log
// export and download folders, and whether devices found on the local network
// are added while no device exists.
// "Save" checks that every checked volume has at least one whole GiB beyond
// the reserved space (else a toast names the first that has not, and nothing
// is saved), appends the checked volumes behind the engine's record disks
// (each once), hands the record settings to the engine, stores the disks, the
// three folders (with slashes only) and the auto-add switch, and closes the
// guide. The close button and Escape close it without saving.
// GUI thread only; the guide owns its settings, volume source and boxes.
#pragma once

#include <QMap>
#include <functional>
#include <memory>

#include "GuideSettings.h"
#include "core/services/DriveSource.h"
#include "widgets/frames/CDialogWidget.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;

class CGuideWidget : public CDialogWidget {
  Q_OBJECT

 public:
  // Volume boxes per row of the volume grid.
  static constexpr int kBoxesPerRow = 9;
  // Asks for a folder: (parent, start folder) -> chosen folder, empty when cancelled.
  using FolderChooser = std::function<QString(QWidget*, const QString&)>;

  // Null services: the facade and settings store, and the mounted volumes.
  explicit CGuideWidget(QWidget* parent = nullptr, std::unique_ptr<GuideSettings> settings = nullptr,
                        std::shared_ptr<DriveSource> volumes = nullptr);
  ~CGuideWidget() override;

  // Shows the guide modally when the logged-in user's "first run" flag is
  // set, then clears the flag whatever the user did. True when it was shown.
  static bool showOnFirstRun(QWidget* parent = nullptr, std::unique_ptr<GuideSettings> settings = nullptr,
                             std::shared_ptr<DriveSource> volumes = nullptr);

  void setFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }
  // The volume boxes by root path.
  const QMap<QString, QCheckBox*>& diskBoxes() const { return m_diskBoxes; }

 public slots:
  void onApply();
  void removeDiskCheckBox();
  void updateDiskInfo();
  void onOpenFilePath();
  void onOpenDownloadFilePath();
  void onOpenLogFilePath();

 private:
  void buildForm();
  QString askFolder(const QString& current);

  std::unique_ptr<GuideSettings> m_settings;
  std::shared_ptr<DriveSource> m_volumes;
  FolderChooser m_chooseFolder;
  QMap<QString, QCheckBox*> m_diskBoxes;
  QGridLayout* m_diskGrid = nullptr;
  QLineEdit* m_picturePath = nullptr;
  QLineEdit* m_logPath = nullptr;
  QLineEdit* m_downloadPath = nullptr;
  QCheckBox* m_autoAdd = nullptr;
};
