#include "intelligent/DetectionPageForm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cstdint>

#include "alarm/CChannelAlarmPage.h"

namespace DetectionPageForm {
namespace {
constexpr int kIntervalMax = 600;
constexpr int kAlarmOutTyped = 3000;
}  // namespace

CChannelAlarmPage::Shape shape(int type, int size, int block, const char* objectName, const char* trace,
                               int (*rows)(QWidget* page, QGridLayout* grid, int row),
                               AlarmLinkage::Switches switches) {
  CChannelAlarmPage::Shape s;
  s.type = type;
  s.size = size;
  s.objectName = objectName;
  s.trace = trace;
  s.channelLabel = "labelChannel";
  s.periodLabel = "label_2";
  s.boundChannelOnly = true;
  s.layout = CChannelAlarmPage::sharedLayout(block);
  s.layout.channelLists = true;
  s.layout.alarmOutTyped = kAlarmOutTyped;
  // These forms always show the buzzer and spell three names their own way.
  s.layout.buzzerAlwaysShown = true;
  s.layout.switches = switches;
  s.layout.alarmOutSeconds = "labelSecondsAlarmOut";
  s.layout.recordSeconds = "labelSecondsRecord";
  s.periodButton = "toolButtonPeriodSetting";
  s.ownRows = rows;
  s.rowsAfterPeriod = &intervalRow;
  // An empty interval saves 0; the field holds 0..600.
  s.ownFields = {BoundField::integer("lineEditInterval", block + AlarmLinkage::kInterval, FieldKind::Int32)
                     .range(INT32_MIN, INT32_MAX, nullptr)};
  s.minimumChanged = 6;
  s.buttonsHidden = true;  // the intelligent alarm container's buttons act on the tab
  return s;
}

int addRows(QWidget* page, QGridLayout* grid, int row, const AreaButton& area) {
  auto text = [&area](const char* source) { return QCoreApplication::translate(area.context, source); };
  auto label = [page](const char* name, const QString& t) {
    auto* l = new QLabel(t, page);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  auto* sensitivity = new QComboBox(page);
  sensitivity->setObjectName(QStringLiteral("comboBoxSensitivity"));
  sensitivity->setMinimumWidth(130);
  for (const char* level :
       {QT_TRANSLATE_NOOP("CFaceDetectConfig", "Lowest"), QT_TRANSLATE_NOOP("CFaceDetectConfig", "Lower"),
        QT_TRANSLATE_NOOP("CFaceDetectConfig", "Middle"), QT_TRANSLATE_NOOP("CFaceDetectConfig", "Higher"),
        QT_TRANSLATE_NOOP("CFaceDetectConfig", "Very High"),
        QT_TRANSLATE_NOOP("CFaceDetectConfig", "Highest")})
    sensitivity->addItem(text(level));
  grid->addWidget(label("label", text(QT_TRANSLATE_NOOP("CFaceDetectConfig", "Sensitivity"))), row, 0);
  grid->addWidget(sensitivity, row, 1);
  auto* setting = new QToolButton(page);
  setting->setText(text(QT_TRANSLATE_NOOP("CFaceDetectConfig", "Setting")));
  setting->setMinimumSize(80, 25);
  setting->setObjectName(QStringLiteral("WhiteToolButton"));
  setting->setProperty(CChannelAlarmPage::kFormName, QLatin1String(area.button));
  grid->addWidget(label(area.label, text(area.labelText)), row, 2);
  grid->addWidget(setting, row, 3);
  return row + 1;
}

int intervalRow(QWidget* page, QGridLayout* grid, int row) {
  // The page's class names its translation context.
  const char* context = page->metaObject()->className();
  auto text = [context](const char* source) { return QCoreApplication::translate(context, source); };
  auto label = [page](const char* name, const QString& t) {
    auto* l = new QLabel(t, page);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  auto* interval = new QLineEdit(page);
  interval->setObjectName(QStringLiteral("lineEditInterval"));
  interval->setValidator(new QIntValidator(0, kIntervalMax, interval));
  interval->setContextMenuPolicy(Qt::NoContextMenu);
  grid->addWidget(label("label_4", text(QT_TRANSLATE_NOOP("CFaceDetectConfig", "Interval"))), row, 0);
  grid->addWidget(interval, row, 1);
  grid->addWidget(label("label_5", text(QT_TRANSLATE_NOOP("CFaceDetectConfig", "Seconds"))), row, 2);
  return row + 1;
}

}  // namespace DetectionPageForm
