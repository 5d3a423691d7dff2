// Offered when a row's by-time download has finished: open the file's
// folder, download again, or cancel. GUI thread only.
#pragma once

#include "widgets/frames/CDialogWidget.h"

class CDownloadByTimeFinishedDialog : public CDialogWidget {
  Q_OBJECT

 public:
  enum Choice { ChoiceNone = 0, ChoiceOpen = 1, ChoiceContinue = 2, ChoiceCancel = 3 };

  explicit CDownloadByTimeFinishedDialog(QWidget* parent);

  int choice() const { return m_choice; }

 public slots:
  void onOpenFileBtnClick();
  void onContinueDownloadBtnClick();
  void onCancel();

 private:
  void choose(int choice);

  int m_choice = ChoiceNone;
};
