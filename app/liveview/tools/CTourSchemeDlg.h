// Asks for a plan name and a description; OK accepts, Cancel rejects. No
// page creates it. GUI thread only.
#pragma once

#include <QDialog>

class CTourSchemeDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CTourSchemeDlg(QWidget* parent);

 public slots:
  void onOKBtnClicked() { accept(); }
};
