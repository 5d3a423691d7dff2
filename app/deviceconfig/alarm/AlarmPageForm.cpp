/*
 * Widget builders and two converters that the alarm pages call while they lay out their grids. The
 * form name given to addButtons goes through restyle into a property, and formName reads it back
 * from there. The sensitivity list and its field belong together, because the field's converters
 * map the stored level to the list's index. Nothing is kept here between calls: fillChannels
 * remembers its last device in a variable the caller owns.
 */
#include "alarm/AlarmPageForm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "binding/ConfigRecordBinder.h"
#include "framework/DeviceConfigContext.h"
#include "framework/PageButton.h"

namespace AlarmPageForm {

QLabel* label(QWidget* page, const char* name, const QString& text) {
  auto* l = new QLabel(text, page);
  l->setObjectName(QLatin1String(name));
  return l;
}

// The object name is given up to the skin, so findChild with the form name no longer finds the
// button; look it up through formName instead.
void restyle(QAbstractButton* button, const char* name) {
  button->setObjectName(QStringLiteral("WhiteToolButton"));
  button->setProperty(ConfigRecordBinder::kFormNameProperty, QLatin1String(name));
}

QString formName(const QWidget* widget) {
  const QVariant kept = widget->property(ConfigRecordBinder::kFormNameProperty);
  return kept.isValid() ? kept.toString() : widget->objectName();
}

QVector<QAbstractButton*> addButtons(QWidget* page, QGridLayout* grid, int row, int columns,
                                     const char* const (&names)[3], bool push, int buttonHeight) {
  // Only marked for translation here and translated in the loop. The order has to match names,
  // since both are read with the same index.
  const char* const texts[] = {QT_TRANSLATE_NOOP("AlarmPageForm", "Apply"),
                               QT_TRANSLATE_NOOP("AlarmPageForm", "OK"),
                               QT_TRANSLATE_NOOP("AlarmPageForm", "Cancel")};
  QHBoxLayout* buttons = PageButton::rowFor(grid);
  // The stretch goes in before the buttons and so pushes them to the right edge.
  buttons->addStretch();
  QVector<QAbstractButton*> made;
  for (int i = 0; i < 3; ++i) {
    QAbstractButton* b = push ? static_cast<QAbstractButton*>(new QPushButton(page))
                              : static_cast<QAbstractButton*>(new QToolButton(page));
    b->setText(QCoreApplication::translate("AlarmPageForm", texts[i]));
    b->setMinimumSize(kButtonWidth, buttonHeight);
    restyle(b, names[i]);
    buttons->addWidget(b);
    made.append(b);
  }
  grid->addLayout(buttons, row, 0, 1, columns);
  return made;
}

namespace {
// The list counts from 0 and the record from 1: stored 1 shows index 0, stored 6 shows index 5,
// and a stored 0 becomes -1, which is no item.
int64_t sensitivityShown(int64_t stored) { return stored - 1; }
int64_t sensitivityStored(int64_t shown) { return shown + 1; }
}  // namespace

QComboBox* sensitivityBox(QWidget* page) {
  auto* box = new QComboBox(page);
  box->setObjectName(QStringLiteral("comboBoxSensitivity"));
  for (const char* level :
       {QT_TRANSLATE_NOOP("AlarmPageForm", "Lowest"), QT_TRANSLATE_NOOP("AlarmPageForm", "Lower"),
        QT_TRANSLATE_NOOP("AlarmPageForm", "Middle"), QT_TRANSLATE_NOOP("AlarmPageForm", "Higher"),
        QT_TRANSLATE_NOOP("AlarmPageForm", "Very High"), QT_TRANSLATE_NOOP("AlarmPageForm", "Highest")})
    box->addItem(QCoreApplication::translate("AlarmPageForm", level));
  return box;
}

BoundField sensitivityField(const char* widget, int offset) {
  return BoundField::combo(widget, offset).converted(&sensitivityShown, &sensitivityStored);
}

void fillChannels(QComboBox* box, long device, int channels, long* loadedDevice) {
  // Held to the end of the function, so choosing the bound channel below is as silent as refilling
  // the list.
  const QSignalBlocker block(box);
  if (device != *loadedDevice) {
    box->clear();
    for (int i = 0; i < channels; ++i) box->addItem(QString::number(i + 1), i);
    // Four channels give "1" to "4" and "All"; a single channel gives just "1".
    if (box->count() > 1) box->addItem(QCoreApplication::translate("CChannelAlarmPage", "All"), -1);
    *loadedDevice = device;
  }
  // A channel the list lacks gives -1, and the current choice then stays.
  const int index = box->findData(DeviceConfigContext::instance().channel);
  if (index >= 0) box->setCurrentIndex(index);
}

}  // namespace AlarmPageForm
