// Function page 15, the alarm configuration page: the global alarm switches
// and sounds ("Global Config") and the per-channel alarm linkage editor
// ("Alarm Linkage"). GUI thread only.
#pragma once

#include "widgets/frames/CDropWidget.h"

class CALarmSetWidget;
class CAlarmGlobalConfigWidget;
class CTabWidget;

class CAlarmConfigWidget : public CDropWidget {
  Q_OBJECT

 public:
  explicit CAlarmConfigWidget(QWidget* parent = nullptr);

  CTabWidget* tabWidget() const { return m_tabs; }
  CAlarmGlobalConfigWidget* globalConfig() const { return m_global; }
  CALarmSetWidget* linkage() const { return m_linkage; }

 private:
  CTabWidget* m_tabs = nullptr;
  CAlarmGlobalConfigWidget* m_global = nullptr;
  CALarmSetWidget* m_linkage = nullptr;
};
