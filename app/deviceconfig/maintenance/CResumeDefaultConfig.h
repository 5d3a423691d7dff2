// The page that has the bound device put groups of its settings back to
// their defaults (function "Default"): the device's offer (type 40: bytes
// 0 to 2 show the optional groups) is read on every show, the operator
// ticks groups, and OK or Apply sends the restore with bytes 3 to 12 as
// ticked, the offer bytes and byte 13 as read. "All Default" ticks every
// group, hidden ones too, and is ticked only while all ten are.
//
// The read goes to one command and the restore to another, so the record
// is never saved whole: an action page that reads its offer itself and
// sends nothing until that read succeeded for the binding. What follows a
// save is the framework's (a success or a time-out logs the device out; a
// restore that needs a restart asks to reboot). GUI thread only.
#pragma once

#include <QVector>

#include "framework/CConfigPageBase.h"

class QCheckBox;
class QToolButton;

class CResumeDefaultConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 40;
  static constexpr int kSize = 14;

  explicit CResumeDefaultConfig(QWidget* parent = nullptr);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onSaveConfig() override;
  void onStateChangedAllDefault(bool checked);
  void onOK();
  void onApply();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void onGroupChanged(int state);
  void setGroups(bool checked);

  QCheckBox* m_all;
  QVector<QCheckBox*> m_groups;  // by record byte, from byte 3
  QToolButton* m_apply;
  QToolButton* m_ok;
  bool m_read = false;
  char* m_record = nullptr;
};
