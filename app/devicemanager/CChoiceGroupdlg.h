// Choosing a device group: the groups in a combo box (the default group's
// name translated); Save reports the chosen id. The device manager page
// keeps one, filled by loadGroups before each use. GUI thread only.
#pragma once

#include "widgets/frames/CDialogWidget.h"

class QComboBox;

class CChoiceGroupdlg : public CDialogWidget {
  Q_OBJECT

 public:
  explicit CChoiceGroupdlg(QWidget* parent = nullptr);

  // Fills the list anew; answers the number of groups read.
  int loadGroups();
  QComboBox* groups() const { return m_groups; }

 signals:
  void choiceGroupInfo(long id);

 public slots:
  void onSave();

 private:
  QComboBox* m_groups;
};
