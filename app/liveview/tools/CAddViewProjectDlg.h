// Asks for the name under which the live page saves its window layout as a
// view project. The name is checked (not empty, at most 64 bytes, no single
// quote) and handed on through viewSaved; a refused name is a toast and the
// dialog stays open with the typed text. The caller runs it modally and acts
// on the signal, not on the result. GUI thread only.
#pragma once

#include "widgets/frames/CBoxDialog.h"

class QLabel;
class QLineEdit;

class CAddViewProjectDlg : public CBoxDialog {
  Q_OBJECT

 public:
  // The view name field holds 64 bytes; the store keeps a full one without
  // a terminator.
  static constexpr int kMaxNameBytes = 64;

  explicit CAddViewProjectDlg(QWidget* parent);

 signals:
  void viewSaved(const QString& name);

 public slots:
  void onSave();
  void onCancel();

 private:
  QLabel* m_caption;
  QLineEdit* m_name;
};
