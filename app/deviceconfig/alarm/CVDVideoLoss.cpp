/*
 * Describes the video loss page as constants, widget names and one linkage layout, which the
 * constructor hands to CChannelAlarmPage to work from.
 */
#include "alarm/CVDVideoLoss.h"

namespace {

constexpr int kBlock = 24;

}  // namespace

CChannelAlarmPage::Shape CVDVideoLoss::shape() {
  Shape s;
  s.type = kType;
  s.size = kSize;
  s.objectName = "DeviceConfigWidget_CVDVideoLoss";
  s.trace = "update VDVideoLoss";
  s.channelLabel = "label_2";
  s.periodLabel = "label";
  s.layout = sharedLayout(kBlock);
  s.minimumChanged = 6;
  return s;
}

CVDVideoLoss::CVDVideoLoss(QWidget* parent) : CChannelAlarmPage(shape(), parent) {}
