// The modal dialog in which the operator types a new name for one channel.
// The live page fills it with the channel's current name, runs it and, after
// OK, reads name(); Cancel leaves the name it was given. The dialog only edits
// text: the caller checks and cuts it to the device's field. GUI thread only.
#pragma once

#include "widgets/frames/CDialogWidget.h"

class QLineEdit;
class QPushButton;

class CChannelNameEditDlg : public CDialogWidget {
  Q_OBJECT

 public:
  explicit CChannelNameEditDlg(QWidget* parent = nullptr);

  void setChannelName(int channel, const QString& name);
  QString name() const { return m_name; }
  int channel() const { return m_channel; }

 public slots:
  void on_btnCancel_clicked();
  void on_btnOK_clicked();

 private:
  QString m_name;
  int m_channel = -1;
  QLineEdit* m_lineEditName;
  QPushButton* m_btnOK;
  QPushButton* m_btnCancel;
};
