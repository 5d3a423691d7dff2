/*
 * Describes the camera masking alarm page as a Shape and hands it to CChannelAlarmPage, adding
 * just a sensitivity row and its bound field.
 */
#include "alarm/CVDBlindDetect.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

#include "alarm/AlarmPageForm.h"

namespace {

// Returns the next free grid row, so a caller can continue below this one.
int sensitivityRow(QWidget* page, QGridLayout* grid, int row) {
  auto* label = new QLabel(QCoreApplication::translate("CVDBlindDetect", "Sensitivity"), page);
  label->setObjectName(QStringLiteral("label"));
  QComboBox* box = AlarmPageForm::sensitivityBox(page);
  grid->addWidget(label, row, 0);
  grid->addWidget(box, row, 1);
  return row + 1;
}

}  // namespace

CChannelAlarmPage::Shape CVDBlindDetect::shape() {
  Shape s;
  s.type = kType;
  // The linkage block's 2,560 bytes from offset 28 end exactly here, at 2,588.
  s.size = kSize;
  s.objectName = "DeviceConfigWidget_CVDBlindDetect";
  s.trace = "update CVDBlindDetect";
  s.channelLabel = "label_3";
  s.periodLabel = "label_2";
  s.periodButton = "toolButtonPeriodSetting";
  // Assigns the whole layout, so the two overrides below must come after it.
  s.layout = sharedLayout(kBlock);
  s.layout.recordSeconds = "labelSecondsRecord";
  s.layout.switches = AlarmLinkage::Switches::MessageFirst;
  s.ownRows = &sensitivityRow;
  // A stored level outside 1..6 selects nothing and is carried as stored.
  s.ownFields = {AlarmPageForm::sensitivityField("comboBoxSensitivity", kSensitivity)};
  s.minimumChanged = 6;
  return s;
}

// shape() is static, so it can run before the base is constructed.
CVDBlindDetect::CVDBlindDetect(QWidget* parent) : CChannelAlarmPage(shape(), parent) {}
