#include "framework/ChannelOnlyPage.h"

#include <QMetaObject>

#include "framework/DeviceConfigContext.h"

void ChannelOnlyPage::showEvent(QShowEvent* event) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (context.channel >= 0) {
    CConfigPageBase::showEvent(event);
    return;
  }
  CLoadingWidget::showEvent(event);
  setEnabled(false);
  const long device = context.deviceId;
  if (device > 0)
    QMetaObject::invokeMethod(
        this, [this, device] { emit updateConfigByChannelChanged(device, 0); }, Qt::QueuedConnection);
}

void ChannelOnlyPage::onSaveConfig() {
  if (DeviceConfigContext::instance().channel < 0) return;
  CConfigPageBase::onSaveConfig();
}

bool ChannelOnlyPage::forBoundChannel(long device, int channel) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  return channel >= 0 && device == context.deviceId && channel == context.channel;
}
