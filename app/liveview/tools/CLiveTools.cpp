#include "CLiveTools.h"

#include "CAddViewProjectDlg.h"
#include "CDisplayWidget.h"
#include "CLiveDeviceActions.h"
#include "CLivePtzActions.h"
#include "CRealPlayWidget.h"
#include "CVToolBtnPanel.h"
#include "devicetree/CDeviceTreeWidget.h"

CLiveTools* CLiveTools::attach(CRealPlayWidget* page) { return page ? new CLiveTools(page) : nullptr; }

CLiveTools::CLiveTools(CRealPlayWidget* page)
    : QObject(page),
      m_page(page),
      m_device(new CLiveDeviceActions(page, page->firstWndNo())),
      m_ptz(new CLivePtzActions(page)) {
  setObjectName(QStringLiteral("LiveTools"));
  const LiveWindowSource current = [page] {
    const int window = page->currentPlayWnd();
    return LiveWindow{window, page->displayWidget()->wndChannel(window - page->firstWndNo())};
  };
  m_device->setWindowSource(current);
  m_ptz->setWindowSource(current);
  CVToolBtnPanel* bar = page->toolBar();
  m_device->setVolumeSource([bar] {
    return QByteArray(static_cast<const char*>(bar->volumeData()), CVToolBtnPanel::kVolumeRecordSize);
  });
  connect(bar, &CVToolBtnPanel::saveValumeData, m_device, &CLiveDeviceActions::onSaveValumeData);
  connect(page, &CRealPlayWidget::saveViewRequested, this, &CLiveTools::onSaveView);
  connect(page, &CRealPlayWidget::windowMenuCommand, m_device,
          [this](int nType, long deviceId, int channel, int nCommand) {
            m_device->onDealWithMenuFromWnd(nType, int(deviceId), channel, nCommand);
          });

  CDeviceTreeWidget* tree = page->deviceTreeWidget();
  CLiveDeviceActions* d = m_device;
  connect(tree, &CDeviceTreeWidget::editChannelName, d, &CLiveDeviceActions::onEditChannelName);
  connect(tree, &CDeviceTreeWidget::rebootDevice, d, &CLiveDeviceActions::onRebootDevice);
  connect(tree, &CDeviceTreeWidget::resetConfig, d, &CLiveDeviceActions::onResetConfig);
  connect(tree, &CDeviceTreeWidget::synDeviceTime, d, &CLiveDeviceActions::onSynDeviceTime);
  connect(tree, &CDeviceTreeWidget::syncDeviceTimeByGroup, d, &CLiveDeviceActions::onSyncDeviceTimeByGroup);
  connect(tree, &CDeviceTreeWidget::devAlarmOut, d, &CLiveDeviceActions::onDevAlarmOut);
  connect(tree, &CDeviceTreeWidget::talk, d, &CLiveDeviceActions::onTalk);
  connect(tree, &CDeviceTreeWidget::removeGroup, d, &CLiveDeviceActions::onRemoveGroup);
  connect(tree, &CDeviceTreeWidget::loginDevice, d, &CLiveDeviceActions::onLoginDevice);
  connect(tree, &CDeviceTreeWidget::logoutDevice, d, &CLiveDeviceActions::onLogoutDevice);
  connect(tree, &CDeviceTreeWidget::netDetect, d, &CLiveDeviceActions::onNetDetect);
  CLivePtzActions* p = m_ptz;
  connect(tree, &CDeviceTreeWidget::ptzControl, p, &CLivePtzActions::onPTZControl);
  connect(tree, &CDeviceTreeWidget::cruiseControl, p, &CLivePtzActions::onCruiseControl);
  connect(tree, &CDeviceTreeWidget::showPresetEditWidget, p, &CLivePtzActions::onShowPresetEditWidget);
  connect(tree, &CDeviceTreeWidget::showTourEditWidget, p, &CLivePtzActions::onShowTourEditWidget);
  connect(tree, &CDeviceTreeWidget::startTour, p, &CLivePtzActions::onStartTour);
  // The page shows the speed its PTZ commands go at.
  connect(tree, &CDeviceTreeWidget::ptzControl, page, [page, p](int, int) { page->setPtzSpeed(p->speed()); });
}

void CLiveTools::onSaveView() {
  CAddViewProjectDlg dialog(nullptr);
  connect(&dialog, &CAddViewProjectDlg::viewSaved, m_page, &CRealPlayWidget::onViewSaved);
  dialog.exec();
}
