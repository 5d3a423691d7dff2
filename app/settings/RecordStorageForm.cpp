/*
 * Moves values between LocalRecordSettings and the widgets a page has assigned to the public
 * pointers, and checks the chosen drives. The pointers must be set before the form is used. show
 * ticks only boxes that exist, so buildDiskBoxes has to run first; the roots from checkedRoots are
 * what appendDisks takes, on plain data alone.
 */
#include "RecordStorageForm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <climits>

#include "core/services/DriveSource.h"
#include "core/services/RecordDrives.h"
#include "core/settings/CMainIni.h"

namespace {
// Spin boxes take int: a limit of 3000000000 becomes 2147483647 here instead of turning negative.
int limit(unsigned value) { return int(qMin<unsigned>(value, unsigned(INT_MAX))); }
}  // namespace

void RecordStorageForm::applyLimits(QLabel* spaceRange, QLabel* timeRange, const QString& minute) {
  const int minSpace = limit(CMainIni::minLeaveSpace());
  const int maxSpace = limit(CMainIni::maxLeaveSpace());
  const int minTime = limit(CMainIni::minPackageTime());
  const int maxTime = limit(CMainIni::maxPackageTime());
  // Has to happen before show: a new QSpinBox ranges from 0 to 99 and would cut a reserve of 5000
  // to 99.
  leaveSpace->setRange(minSpace, maxSpace);
  packageTime->setRange(minTime, maxTime);
  spaceRange->setText(QStringLiteral("%1-%2(MB)").arg(minSpace).arg(maxSpace));
  timeRange->setText(QStringLiteral("%1-%2(%3)").arg(minTime).arg(maxTime).arg(minute));
}

void RecordStorageForm::buildDiskBoxes(QWidget* owner, const DriveSource& drives, const QString& textSuffix) {
  removeDiskBoxes();
  int row = 0;
  int column = 0;
  // The source offers only roots on which the probe folder could be made.
  for (const QString& root : drives.recordRoots()) {
    auto* box = new QCheckBox(root + textSuffix, owner);
    box->setObjectName(QStringLiteral("checkBoxDisk"));
    diskGrid->addWidget(box, row, column);
    diskBoxes.insert(root, box);
    // The tenth box wraps to row 1, column 0.
    if (++column == kBoxesPerRow) {
      column = 0;
      ++row;
    }
  }
}

// Deleting a box also takes it out of its parent and grid; the map is cleared so that no dangling
// pointer stays behind.
void RecordStorageForm::removeDiskBoxes() {
  qDeleteAll(diskBoxes);
  diskBoxes.clear();
}

void RecordStorageForm::show(const LocalRecordSettings& settings) {
  leaveSpace->setValue(settings.LeaveSpace);
  packageTime->setValue(settings.PackageTime);
  (settings.IsCover ? recover : stopRec)->setChecked(true);
  // A disk of the settings that has no box is not shown, and so is missing from checkedRoots as
  // well.
  const QStringList disks = RecordDrives::disks(settings);
  for (auto it = diskBoxes.cbegin(); it != diskBoxes.cend(); ++it)
    it.value()->setChecked(disks.contains(it.key()));
}

QStringList RecordStorageForm::checkedRoots() const {
  QStringList roots;
  // QMap iterates in key order, so the roots come out ascending.
  for (auto it = diskBoxes.cbegin(); it != diskBoxes.cend(); ++it)
    if (it.value()->isChecked()) roots << it.key();
  return roots;
}

// Roots are appended one by one, so after a refusal settings may already hold the earlier ones;
// the caller must not send it then.
QString RecordStorageForm::appendDisks(LocalRecordSettings& settings, const QStringList& roots,
                                       const DriveSource* drives) {
  for (const QString& root : roots) {
    const int64_t free = drives ? drives->freeGiB(root) : -1;
    if (RecordDrives::spaceMargin(free, settings.LeaveSpace) < RecordDrives::kMinimumMarginGiB)
      return QCoreApplication::translate(
                 "RecordStorageForm",
                 "disk %1 was not enough free space, the free space must be more than %2GB")
          .arg(root)
          .arg(RecordDrives::neededGiB(settings.LeaveSpace));
    if (!RecordDrives::recordDiskFits(root, false)) return RecordDrives::tooLongToRecordOn(root, false);
    if (!RecordDrives::appendDisk(settings, root))
      return QCoreApplication::translate("RecordStorageForm", "disk %1 can not be used to record").arg(root);
  }
  return QString();
}
