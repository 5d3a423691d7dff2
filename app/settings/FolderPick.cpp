/*
 * Runs a folder chooser for a line edit and writes the answer back only after the length checks
 * pass. The chooser comes in as a function, so these checks stay the same whether it is the dialog
 * from dialogChooser or another callable.
 */
#include "FolderPick.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>

#include "core/services/RecordDrives.h"
#include "widgets/messages/FancyMessageBox.h"

namespace FolderPick {

Chooser dialogChooser() {
  return [](QWidget* owner, const QString& start) {
    return QFileDialog::getExistingDirectory(
        owner, QCoreApplication::translate("FolderPick", "Open Directory"), start,
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
  };
}

bool into(QLineEdit* field, QWidget* parent, const Chooser& chooser, const Limit& limit) {
  if (!field || !chooser) return false;
  const QString start = field->text().isEmpty() ? QLatin1String(kDefaultStartFolder) : field->text();
  const QString folder = chooser(parent, start);
  if (folder.isEmpty()) return false;
  // The bound itself is refused: with maxChars 100, a folder of 99 characters passes and one of
  // 100 does not.
  if (limit.maxChars > 0 && folder.size() >= limit.maxChars) {
    FancyMessageBox::showMessage(limit.message);
    return false;
  }
  if (!RecordDrives::folderFits(folder)) {
    FancyMessageBox::showMessage(
        QCoreApplication::translate("FolderPick", "The path is too long, please choose another path"));
    return false;
  }
  field->setText(folder);
  return true;
}

}  // namespace FolderPick
