// The "Path Config" tab of the system configuration page: the picture and
// download folders the engine keeps and the user's log export folder. The
// fields are not typed into: "Browse" picks a folder, "Save" stores all three.
// Every show reloads the stored folders, so a pick that was not saved is lost.
// Threads: GUI thread only.
#pragma once

#include <QWidget>

#include "FolderPick.h"

class QLineEdit;

class CBasePathConfig : public QWidget {
  Q_OBJECT

 public:
  using FolderChooser = FolderPick::Chooser;
  static constexpr const char* kDefaultStartFolder = FolderPick::kDefaultStartFolder;

  explicit CBasePathConfig(QWidget* parent = nullptr);

  // Replaces the folder dialog (tests).
  void setFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }

 public slots:
  void onApply();
  void onOpenFilePath();
  void onOpenDownloadFilePath();
  void onOpenLogFilePath();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildForm();
  // Puts a picked folder into the field unless it is too long.
  void pickInto(QLineEdit* field);

  FolderChooser m_chooseFolder;
  QLineEdit* m_picturePath = nullptr;
  QLineEdit* m_logPath = nullptr;
  QLineEdit* m_downloadPath = nullptr;
};
