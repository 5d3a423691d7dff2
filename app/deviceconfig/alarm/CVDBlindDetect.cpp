#include "alarm/CVDBlindDetect.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

namespace {

int64_t sensitivityShown(int64_t stored) { return stored - 1; }
int64_t sensitivityStored(int64_t shown) { return shown + 1; }

int sensitivityRow(QWidget* page, QGridLayout* grid, int row) {
  auto* label = new QLabel(QCoreApplication::translate("CVDBlindDetect", "Sensitivity"), page);
  label->setObjectName(QStringLiteral("label"));
  auto* box = new QComboBox(page);
  box->setObjectName(QStringLiteral("comboBoxSensitivity"));
  for (const char* level :
       {QT_TRANSLATE_NOOP("CVDBlindDetect", "Lowest"), QT_TRANSLATE_NOOP("CVDBlindDetect", "Lower"),
        QT_TRANSLATE_NOOP("CVDBlindDetect", "Middle"), QT_TRANSLATE_NOOP("CVDBlindDetect", "Higher"),
        QT_TRANSLATE_NOOP("CVDBlindDetect", "Very High"), QT_TRANSLATE_NOOP("CVDBlindDetect", "Highest")}) {
    box->addItem(QCoreApplication::translate("CVDBlindDetect", level));
  }
  grid->addWidget(label, row, 0);
  grid->addWidget(box, row, 1);
  return row + 1;
}

}  // namespace

CChannelAlarmPage::Shape CVDBlindDetect::shape() {
  Shape s;
  s.type = kType;
  s.size = kSize;
  s.objectName = "DeviceConfigWidget_CVDBlindDetect";
  s.trace = "update CVDBlindDetect";
  s.channelLabel = "label_3";
  s.periodLabel = "label_2";
  s.layout = sharedLayout(kBlock);
  s.ownRows = &sensitivityRow;
  // A stored level outside 1..6 selects nothing and is carried as stored.
  s.ownFields = {BoundField::combo("comboBoxSensitivity", kSensitivity)
                     .converted(&sensitivityShown, &sensitivityStored)};
  s.minimumChanged = 6;
  return s;
}

CVDBlindDetect::CVDBlindDetect(QWidget* parent) : CChannelAlarmPage(shape(), parent) {}
