// The engine's local recording storage settings as the basic settings tab
// and the local record settings page both show them: reserve and file length
// within the user's limits, overwrite or stop when full, and one check box
// per record drive of the program's drive source. The pages own the widgets
// (children of the page); this holds them and moves values in and out.
// Threads: GUI thread only.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "KelmRecords.h"

class DriveSource;
class QCheckBox;
class QGridLayout;
class QLabel;
class QRadioButton;
class QSpinBox;
class QWidget;

class RecordStorageForm {
 public:
  static constexpr int kBoxesPerRow = 9;

  QSpinBox* leaveSpace = nullptr;
  QSpinBox* packageTime = nullptr;
  QRadioButton* stopRec = nullptr;
  QRadioButton* recover = nullptr;
  QGridLayout* diskGrid = nullptr;
  QMap<QString, QCheckBox*> diskBoxes;

  // The user's limits on the two spin boxes and their range texts.
  void applyLimits(QLabel* spaceRange, QLabel* timeRange, const QString& minute);
  // One box per drive root, nine a row, its text the root and textSuffix.
  void buildDiskBoxes(QWidget* owner, const DriveSource& drives, const QString& textSuffix);
  void removeDiskBoxes();
  // The engine's settings into the form (the spin boxes clamp to the limits).
  void show(const LocalRecordSettings& settings);
  QStringList checkedRoots() const;

  // Appends the roots to the settings' disks after the free-space rule (one
  // whole GiB beyond the reserve); the refusal naming the first root that
  // fails, or an empty text. Any thread (no widget involved).
  static QString appendDisks(LocalRecordSettings& settings, const QStringList& roots,
                             const DriveSource* drives);
};
