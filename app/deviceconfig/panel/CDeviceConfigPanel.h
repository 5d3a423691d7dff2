// The first page of the device configuration dialog: four titled groups of
// function buttons, one per configuration function. Binding a device or
// channel runs the first visibility pass at once and asks for the device's
// capability record (type 0); its answer runs the final pass (PanelRules).
// A function whose page is not in the page table is never shown. A click
// emits the function's id. The panel also fills DeviceConfigContext for every
// page and shows firmware-upgrade progress on its overlay.
// GUI thread only.
#pragma once

#include <QIcon>
#include <QMap>
#include <map>

#include "framework/CConfigPageBase.h"

class CButtonPanel;

class CDeviceConfigPanel : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kCapabilityType = 0;
  // Button size when the skin offers no picture for it.
  static constexpr int kDefaultButtonSize = 96;

  explicit CDeviceConfigPanel(QWidget* parent = nullptr);
  ~CDeviceConfigPanel() override;

  // Adds one button to group 3 to 6; -1 for any other group.
  int addFunctionButton(int group, const QString& label, const QString& whatsThis, const QIcon& icon,
                        int functionId, const QString& objectName);
  // Adds the whole table of function buttons (PanelButtons).
  void addStandardButtons();
  void setFunctionButtonHidden(int group, int functionId, bool hidden);
  CButtonPanel* group(int group) const { return m_groups.value(group); }
  // Whether a function's button is shown after the passes so far.
  bool isFunctionShown(int functionId) const;
  bool groupsEnabled() const;

 signals:
  void functionSelected(int functionId);

 public slots:
  void onBindDeviceChannel(long lDeviceID, int nChannel);
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onUpdateDeviceUpgradeProgress(long deviceId, long a, int b, int progress, int state, int c);
  void updateButtonPanel();

 private:
  void setGroupsEnabled(bool enabled);
  void showButtons();

  char* m_capabilities = nullptr;
  QMap<int, CButtonPanel*> m_groups;
  std::map<int, bool> m_shown;   // function id -> the rules' verdict
  std::map<int, int> m_groupOf;  // function id -> group
  long m_boundDevice = 0;
};
