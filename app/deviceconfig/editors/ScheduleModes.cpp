#include "editors/ScheduleModes.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>

#include "editors/CTimePeriodWidget.h"
#include "framework/CConfigPageBase.h"

ScheduleModes::ScheduleModes(QWidget* page, const char* context, QGridLayout* grid, int row, QSize buttonSize,
                             CTimePeriodWidget* plan)
    : QObject(page), m_group(new QButtonGroup(page)), m_plan(plan) {
  const std::tuple<const char*, const char*, int> modes[] = {
      {"radioButtonAuto", QT_TR_NOOP("Auto"), Automatic},
      {"radioButtonManual", QT_TR_NOOP("Manual"), Manual},
      {"radioButtonClosed", QT_TR_NOOP("Close"), Closed}};
  for (int i = 0; i < 3; ++i) {
    const auto& [name, text, mode] = modes[i];
    auto* radio = new QRadioButton(QCoreApplication::translate(context, text), page);
    radio->setObjectName(QLatin1String(name));
    radio->setFixedSize(buttonSize);
    m_group->addButton(radio, mode);
    grid->addWidget(radio, row, i + 1);
    const int clicked = mode;
    connect(radio, &QRadioButton::clicked, this, [this, clicked] { gate(clicked); });
  }
}

void ScheduleModes::gate(int mode) {
  if (mode == Automatic) m_plan->setEnabled(true);
  if (mode == Manual || mode == Closed) m_plan->setEnabled(false);
}

void ScheduleModes::loaded(int mode) {
  m_plan->setEnabled(true);
  gate(mode);
}

void ScheduleModes::fillChooser(QComboBox* chooser, long device, long* filledDevice, int channels,
                                bool withAll, int channel) {
  // Rebuilt quietly: filling the list is not the operator choosing a channel.
  const QSignalBlocker block(chooser);
  if (device != *filledDevice) {
    *filledDevice = device;
    chooser->clear();
    for (int i = 0; i < channels; ++i) chooser->addItem(QString::number(i + 1), i);
    if (withAll && channels > 1) chooser->addItem(QCoreApplication::translate("CRecordConfig", "ALL"), -1);
  }
  CConfigPageBase::setComboCurrentByData(channel, chooser);
}
