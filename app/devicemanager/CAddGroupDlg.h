// Making a device group from a typed name: the edit always holds a trimmed
// name of at most 63 bytes (a longer one is refused as it is typed); Save
// refuses an empty name, an apostrophe and the name of an existing group,
// then creates the group and closes. GUI thread only.
#pragma once

#include <QString>

#include "widgets/frames/CDialogWidget.h"

class QLineEdit;

class CAddGroupDlg : public CDialogWidget {
  Q_OBJECT

 public:
  explicit CAddGroupDlg(QWidget* parent = nullptr);

 public slots:
  void onSave();
  void onSaveAndContinue();
  void onCancel() { reject(); }
  void onEditGroupName(const QString& text);

 private:
  // The checks and the add; true when a group was made.
  bool save();

  QLineEdit* m_name;
  QString m_lastName;
};
