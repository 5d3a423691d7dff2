// The rights of one local account as a checkable table of rights 0 to 9,
// with "Select All". OK hands the card the account's record with the ticked
// rights summed into its mask (bits 10 to 15 end 0); the card saves it.
// The administrator's rights are shown but cannot be changed.
// Threads: GUI thread only.
#pragma once

#include "KelmRecords.h"
#include "widgets/frames/CBoxDialog.h"

class QCheckBox;
class QStandardItemModel;
class QTableView;
class QToolButton;

class CUserAuthorityWidget : public CBoxDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 450;
  static constexpr int kHeight = 430;
  static constexpr int kCornerRadius = 15;

  explicit CUserAuthorityWidget(QWidget* parent = nullptr);

  QTableView* table() const { return m_table; }
  QStandardItemModel* model() const { return m_model; }
  // The rows whose right is ticked, as bit numbers.
  QList<int> tickedBits() const;

 signals:
  void setUserInfo(Kelm_UserInfo user);

 public slots:
  void onBtnOk();
  void onBtnCancel();
  void onStateChangded(int state);
  void onShowUserAuthority(Kelm_UserInfo user);

 private:
  QCheckBox* m_selectAll;
  QToolButton* m_ok;
  QToolButton* m_cancel;
  QTableView* m_table;
  QStandardItemModel* m_model;
  Kelm_UserInfo m_user;
  QStringList m_rightNames;
};
