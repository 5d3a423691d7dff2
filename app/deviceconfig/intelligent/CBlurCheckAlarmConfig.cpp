/*
 * Defines the blur detection page mostly as data: shape() fills a Shape that goes to the
 * CChannelAlarmPage constructor, with blurRows() as the callback for the page's own two rows. The
 * object names given there are the ones the ownFields entries bind to, so the two must change
 * together.
 */
#include "intelligent/CBlurCheckAlarmConfig.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <cstdint>

namespace {

constexpr int kLevelMin = 1;
constexpr int kLevelMax = 6;
constexpr int kAlarmOutTyped = 3000;

// Adds its rows from row on and returns the next free one: given 4, it fills 4 and 5 and returns
// 6.
int blurRows(QWidget* page, QGridLayout* grid, int row) {
  auto edit = [page, grid, &row](const char* labelName, const char* text, const char* name) {
    auto* label = new QLabel(QCoreApplication::translate("CBlurCheckAlarmConfig", text), page);
    label->setObjectName(QLatin1String(labelName));
    auto* e = new QLineEdit(page);
    e->setObjectName(QLatin1String(name));
    e->setContextMenuPolicy(Qt::NoContextMenu);
    grid->addWidget(label, row, 0);
    grid->addWidget(e, row, 1);
    ++row;
    return e;
  };
  edit("labelCheckFrequency", QT_TRANSLATE_NOOP("CBlurCheckAlarmConfig", "Check Frequency"),
       "lineEditCheckFrequency");
  QLineEdit* level = edit("labelLevel", QT_TRANSLATE_NOOP("CBlurCheckAlarmConfig", "Level"), "lineEditLevel");
  // Limits typing only; text set by code is not held to 1 to 6. The validator is the edit's child
  // and goes with it.
  level->setValidator(new QIntValidator(kLevelMin, kLevelMax, level));
  return row;
}

}  // namespace

CChannelAlarmPage::Shape CBlurCheckAlarmConfig::shape() {
  Shape s;
  s.type = kType;
  s.size = kSize;
  s.objectName = "DeviceConfigWidget_CBlurCheckAlarmConfig";
  s.trace = "update BlurCheck";
  s.channelLabel = "labelChannel";
  s.channelList = "comboBoxChannel";
  s.margins = QMargins(20, 20, 20, 20);
  s.periodLabel = "label";
  s.boundChannelOnly = true;
  // Replaces the whole layout, so the two layout settings below must come after it.
  s.layout = sharedLayout(kBlock);
  s.layout.channelLists = true;
  s.layout.alarmOutTyped = kAlarmOutTyped;
  s.ownRows = &blurRows;
  // Neither is checked; a text that is no number saves 0.
  s.ownFields = {
      BoundField::integer("lineEditLevel", kLevel, FieldKind::Int32).range(INT32_MIN, INT32_MAX, nullptr),
      BoundField::integer("lineEditCheckFrequency", kCheckFrequency, FieldKind::Int32)
          .range(INT32_MIN, INT32_MAX, nullptr),
  };
  s.minimumChanged = 6;
  s.buttonsHidden = true;  // the intelligent alarm container's buttons act on the tab
  return s;
}

CBlurCheckAlarmConfig::CBlurCheckAlarmConfig(QWidget* parent) : CChannelAlarmPage(shape(), parent) {}
