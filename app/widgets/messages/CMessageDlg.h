// The OK/Cancel prompt in the program's dialog frame, for confirmations such
// as removing devices or rebooting one. A modal dialog with a 450 x 200 body
// ("BoxDialog"): the word-wrapped text centred above an OK button
// ("NormalToolButton", accepts) and, with showCancel, a Cancel button
// ("WhiteToolButton", rejects). exec() answers QDialog::Accepted (1) for OK and
// QDialog::Rejected (0) for Cancel, Escape or the frame's close button.
// Callers pass CMessageDlg::tr("OK") and CMessageDlg::tr("Cancel"); empty
// button texts mean the same. GUI thread only.
#pragma once

#include "widgets/frames/CDialogWidget.h"

class QLabel;
class QToolButton;

class CMessageDlg : public CDialogWidget {
  Q_OBJECT

 public:
  CMessageDlg(QWidget* parent, const QString& title, const QString& text, bool showCancel = true,
              const QString& okText = QString(), const QString& cancelText = QString());

  QString text() const;

 private:
  QLabel* m_text;
  QToolButton* m_ok;
  QToolButton* m_cancel;
};
