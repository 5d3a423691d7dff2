#include "alarm/AlarmLinkage.h"

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QtGlobal>
#include <algorithm>
#include <utility>

#include "alarm/CPtzActivationList.h"
#include "binding/RecordBytes.h"
#include "editors/CChannelFlagCombo.h"
#include "framework/DeviceConfigContext.h"
#include "widgets/editors/CCheckGroupWidget.h"

namespace AlarmLinkage {
namespace {

// Typed delays: the validators limit what can be typed; the save checks
// what the device accepts.
constexpr int kTypedDelayMax = 300;
constexpr int kRecordDelayMin = 10;
constexpr int kRecordDelayMax = 300;
constexpr int kAlarmOutDelayMin = 10;
constexpr int kAlarmOutDelayMax = 3000;
constexpr int kGroupMinWidth = 640;
constexpr int kAlarmOutMinWidth = 230;

FieldGate recordByte(int offset) {
  return offset >= 0 ? FieldGate{FieldGate::RecordByte, offset} : FieldGate{};
}

struct RowLabels {
  const char* field;
  QVector<const char*> labels;
};

const RowLabels kRowLabels[] = {
    {"alarmOutFrame",
     {"labelAlarmOut", "labelDelayAlarmOut", "lineEditAlarmOutDelay", "labelSecondAlarmOut"}},
    {"recordFrame", {"labelRecord", "labelDelayRecord", "lineEditRecordDelay", "labelSecondRecord"}},
    {"snapFrame", {"labelSnapshot"}},
    {"tourFrame", {"labelTour"}},
    {"comboBoxAlarmOutChannel",
     {"labelAlarmOut", "checkBoxEnableAlarmOut", "labelDelayAlarmOut", "lineEditAlarmOutDelay",
      "labelSecondAlarmOut"}},
    {"comboBoxRecordChannel",
     {"labelRecord", "checkBoxEnableRecord", "labelDelayRecord", "lineEditRecordDelay", "labelSecondRecord"}},
    {"comboBoxSnapshotChannel", {"labelSnapshot", "checkBoxEnableSnapshot"}},
    {"comboBoxTourChannel", {"labelTour", "checkBoxEnableTour"}},
    {"comboBoxPTZActivitionChannel", {"labelPTZLink"}},
    {"comboBoxWriteLog", {"labelWriteLog"}},
    {"comboBoxPhoneReport", {"labelPMS"}},
    {"comboBoxFTP", {"labelFTP"}},
    {"comboBoxBuzzer", {"labelBuzzer"}},
    {"comboBoxShowMessage", {"labelShowMessage"}},
    {"comboBoxAlarmSound", {"labelAlarmSound"}},
    {"comboBoxAlarmLights", {"labelAlarmLights"}},
    {"comboBoxSoundPlayType", {"labelSoundPlayType"}},
};

// A row label's name as the page's form spells it.
const char* labelName(const Layout& l, const char* name) {
  if (qstrcmp(name, "labelSecondAlarmOut") == 0) return l.alarmOutSeconds;
  if (qstrcmp(name, "labelSecondRecord") == 0) return l.recordSeconds;
  return name;
}

bool anyFlag(const char* record, int size, int offset, int count) {
  for (int i = 0; i < count; ++i) {
    if (RecordBytes::readInt(record, size, offset + i, 1, false) != 0) return true;
  }
  return false;
}

}  // namespace

namespace {
// The widget of a channel row: its toggles, or its list.
enum class Row { AlarmOut, Record, Snapshot, Tour };
struct RowNames {
  const char* toggles;
  const char* list;
  const char* enable;
};
constexpr RowNames kRowNames[] = {
    {"alarmOutFrame", "comboBoxAlarmOutChannel", "checkBoxEnableAlarmOut"},
    {"recordFrame", "comboBoxRecordChannel", "checkBoxEnableRecord"},
    {"snapFrame", "comboBoxSnapshotChannel", "checkBoxEnableSnapshot"},
    {"tourFrame", "comboBoxTourChannel", "checkBoxEnableTour"},
};
const char* rowWidget(const Layout& l, Row row) {
  const RowNames& names = kRowNames[int(row)];
  return l.channelLists ? names.list : names.toggles;
}
}  // namespace

QVector<BoundField> fields(const Layout& l) {
  const int counts = l.channelCount;
  FieldGate outputs{FieldGate::RecordWord, l.alarmOutCount};
  const FieldGate buzzer = l.buzzerAlwaysShown    ? FieldGate{}
                           : l.supportBuzzer >= 0 ? recordByte(l.supportBuzzer)
                                                  : FieldGate{FieldGate::Capability, kCapNoBuzzer, true};
  FieldGate notCamera{FieldGate::DeviceType, DeviceConfigContext::kCameraDeviceType, true};
  return {
      BoundField::channelFlags(rowWidget(l, Row::AlarmOut), kAlarmOutChannels, kFlagBytes)
          .countedBy(l.alarmOutCount)
          .gated(outputs),
      BoundField::integer("lineEditAlarmOutDelay", kAlarmOutDelay, FieldKind::Int32)
          .range(kAlarmOutDelayMin, kAlarmOutDelayMax,
                 l.alarmOutBelow ? l.alarmOutBelow
                                 : QT_TRANSLATE_NOOP("CConfigPageBase",
                                                     "The time of alarmout delay must be more than the 10!"),
                 l.alarmOutAbove
                     ? l.alarmOutAbove
                     : QT_TRANSLATE_NOOP("CConfigPageBase",
                                         "The time of alarmout delay must be less than the 3000!"))
          .checkedOnEverySave()
          .gated(outputs),
      BoundField::channelFlags(rowWidget(l, Row::Record), kRecordChannels, kFlagBytes)
          .countedBy(counts, l.channelCount2)
          .gated(recordByte(l.supportRecord)),
      BoundField::integer("lineEditRecordDelay", kRecordDelay, FieldKind::Int32)
          .range(kRecordDelayMin, kRecordDelayMax,
                 QT_TRANSLATE_NOOP("CConfigPageBase", "The time of record delay must be more than the 10!"),
                 QT_TRANSLATE_NOOP("CConfigPageBase", "The time of record delay must be less than the 300!"))
          .checkedOnEverySave()
          .gated(recordByte(l.supportRecord)),
      BoundField::channelFlags(rowWidget(l, Row::Snapshot), kSnapChannels, kFlagBytes)
          .countedBy(counts, l.channelCount2)
          .gated(recordByte(l.supportSnapshot)),
      BoundField::channelFlags(rowWidget(l, Row::Tour), kTourChannels, kFlagBytes)
          .countedBy(counts, l.channelCount2),
      BoundField::onOff("comboBoxShowMessage", kShowMessage, 1)
          .gated(l.cameraLightsAtMessage ? messageOrCameraLights() : notCamera),
      BoundField::onOff("comboBoxSendEmail", kSendEmail, 1),
      BoundField::onOff("comboBoxWriteLog", kWriteLog, 1).gated(recordByte(l.supportWriteLog)),
      BoundField::onOff("comboBoxPhoneReport", kPhoneReport, 1).gated(recordByte(l.supportPhoneReport)),
      BoundField::onOff("comboBoxFTP", kFtpUpload, 1).gated(recordByte(l.supportFtp)),
      BoundField::onOff("comboBoxBuzzer", kBuzzer, 1).gated(buzzer),
  };
}

QVector<BoundField> shifted(QVector<BoundField> fields, int by) {
  for (BoundField& field : fields) field.offset += by;
  return fields;
}

BoundGroup ptzGroup(const Layout& layout) {
  return BoundGroup::editorBlock("ptzActivation", layout.block + kPtzTable, CPtzActivationList::kTableBytes);
}

BoundField alarmSound(const char* widget, FieldGate gate) {
  return BoundField::onOff(widget, kAlarmSound, 1).gated(gate);
}

BoundField alarmLights(const char* widget, FieldGate gate) {
  return BoundField::onOff(widget, kAlarmLights, 1).gated(gate);
}

BoundField alarmLightAtShowMessage(const char* widget, FieldGate gate) {
  return BoundField::onOff(widget, kShowMessage, 1).gated(gate);
}

namespace {
bool messageRowShown(const DeviceConfigContext& context, const char*, int) {
  return context.deviceType != DeviceConfigContext::kCameraDeviceType || context.capability(kCapAlarmLights);
}
}  // namespace

FieldGate messageOrCameraLights() { return FieldGate{FieldGate::Custom, 0, false, &messageRowShown}; }

void nameMessageRow(QWidget* page) {
  auto* label = page->findChild<QLabel*>(QStringLiteral("labelShowMessage"));
  if (!label) return;
  const bool camera = DeviceConfigContext::instance().deviceType == DeviceConfigContext::kCameraDeviceType;
  label->setText(camera ? QCoreApplication::translate("AlarmLinkage", "Alarm Lights")
                        : QCoreApplication::translate("AlarmLinkage", "Show Message"));
}

BoundField soundPlayType(const char* widget, FieldGate gate) {
  return BoundField::combo(widget, kSoundPlayType, true).gated(gate);
}

int channelCount(const Layout& l, const char* record, int size) {
  int64_t count = RecordBytes::readInt(record, size, l.channelCount, 4, true);
  if (l.channelCount2 >= 0) count += RecordBytes::readInt(record, size, l.channelCount2, 4, true);
  return int(std::clamp<int64_t>(count, 0, kFlagBytes));
}

void completeRecord(const Layout& l, char* record, int size) {
  const int channels = channelCount(l, record, size);
  const int outputs =
      int(std::clamp<int64_t>(RecordBytes::readInt(record, size, l.alarmOutCount, 4, true), 0, kFlagBytes));
  const int b = l.block;
  auto put = [&](int at, bool on) { RecordBytes::writeInt(record, size, b + at, 1, on ? 1 : 0); };
  put(kAlarmOutEnable, anyFlag(record, size, b + kAlarmOutChannels, outputs));
  put(kRecordEnable, anyFlag(record, size, b + kRecordChannels, channels));
  put(kSnapEnable, anyFlag(record, size, b + kSnapChannels, channels));
  put(kTourEnable, anyFlag(record, size, b + kTourChannels, channels));
  put(kPtzEnable, true);
}

namespace {

QLabel* rowLabel(QWidget* page, const char* name, const char* text) {
  auto* l = new QLabel(QCoreApplication::translate("AlarmLinkage", text), page);
  l->setObjectName(QLatin1String(name));
  return l;
}

QComboBox* onOffBox(QWidget* page, const char* name) {
  auto* c = new QComboBox(page);
  c->setObjectName(QLatin1String(name));
  c->addItem(QCoreApplication::translate("AlarmLinkage", "OFF"));
  c->addItem(QCoreApplication::translate("AlarmLinkage", "ON"));
  return c;
}

}  // namespace

namespace {

// The on/off switches below the channel rows, line by line.
struct Switch {
  const char* label;
  const char* combo;
  const char* text;
};
using Line = QVector<Switch>;

QVector<Line> switchLines(const Layout& layout) {
  const Switch log{"labelWriteLog", "comboBoxWriteLog", QT_TRANSLATE_NOOP("AlarmLinkage", "Write Log")};
  const Switch message{"labelShowMessage", "comboBoxShowMessage",
                       QT_TRANSLATE_NOOP("AlarmLinkage", "Show Message")};
  const Switch email{"labelSendEmail", "comboBoxSendEmail", QT_TRANSLATE_NOOP("AlarmLinkage", "Send Email")};
  const Switch buzzer{"labelBuzzer", "comboBoxBuzzer", QT_TRANSLATE_NOOP("AlarmLinkage", "Buzzer")};
  const Switch ftp{"labelFTP", "comboBoxFTP", QT_TRANSLATE_NOOP("AlarmLinkage", "FTP")};
  const Switch phone{"labelPMS", "comboBoxPhoneReport", QT_TRANSLATE_NOOP("AlarmLinkage", "Phone Report")};
  const Switch sound{"labelAlarmSound", "comboBoxAlarmSound",
                     QT_TRANSLATE_NOOP("AlarmLinkage", "Alarm Sound")};
  Line buzzerLine{buzzer, ftp};
  if (!layout.phoneReportBelow) buzzerLine.append(phone);
  if (layout.alarmSoundWithBuzzer) buzzerLine.append(sound);
  QVector<Line> lines{Line{log, message, email}, buzzerLine};
  if (layout.switches == Switches::BuzzerFirst) lines = {buzzerLine, Line{message, email, log}};
  if (layout.switches == Switches::MessageFirst) lines = {Line{message, email, log}, buzzerLine};
  if (layout.phoneReportBelow) lines.append(Line{phone});
  return lines;
}

// The shown switches of each line side by side from its first cell, the
// hidden ones after them: a switch the device does not offer leaves no
// empty cell with its neighbours moved past it.
void packSwitchLines(QWidget* page, const Layout& layout) {
  for (const Line& line : switchLines(layout)) {
    QGridLayout* grid = nullptr;
    int row = -1;
    QVector<std::pair<QWidget*, QWidget*>> shown, hidden;
    for (const Switch& s : line) {
      QWidget* label = page->findChild<QWidget*>(QLatin1String(s.label));
      QWidget* combo = page->findChild<QWidget*>(QLatin1String(s.combo));
      if (!label || !combo || !label->parentWidget()) continue;
      auto* in = qobject_cast<QGridLayout*>(label->parentWidget()->layout());
      const int index = in ? in->indexOf(label) : -1;
      if (index < 0) continue;
      int r = 0, c = 0, rs = 0, cs = 0;
      in->getItemPosition(index, &r, &c, &rs, &cs);
      if (!grid) {
        grid = in;
        row = r;
      }
      if (in != grid || r != row) continue;
      (combo->isHidden() ? hidden : shown).append(std::make_pair(label, combo));
    }
    if (!grid) continue;
    int column = 0;
    for (const auto& [label, combo] : shown + hidden) {
      grid->removeWidget(label);
      grid->removeWidget(combo);
      grid->addWidget(label, row, column++);
      grid->addWidget(combo, row, column++);
    }
  }
}

}  // namespace

QWidget* addSwitch(QWidget* page, QGridLayout* grid, int row, int column, const char* combo,
                   const char* label, const char* text) {
  QComboBox* box = onOffBox(page, combo);
  grid->addWidget(rowLabel(page, label, text), row, column);
  grid->addWidget(box, row, column + 1);
  return box;
}

CPtzActivationList* addRows(QWidget* page, QGridLayout* grid, int row, const Layout& layout) {
  auto label = [page](const char* name, const char* text) { return rowLabel(page, name, text); };
  auto delay = [page](const char* name, int typed) {
    auto* e = new QLineEdit(page);
    e->setObjectName(QLatin1String(name));
    e->setValidator(new QIntValidator(0, typed, e));
    e->setContextMenuPolicy(Qt::NoContextMenu);
    return e;
  };
  // A channel row's toggles, or its list with the "Enable" box beside it.
  auto flags = [page, grid, &layout](Row r, int minWidth, int at, int column, int span) {
    const RowNames& names = kRowNames[int(r)];
    if (!layout.channelLists) {
      auto* g = new CCheckGroupWidget(page);
      g->setObjectName(QLatin1String(names.toggles));
      g->setMinimumWidth(minWidth);
      grid->addWidget(g, at, column, 1, span);
      return;
    }
    auto* list = new CChannelFlagCombo(page, names.list, names.enable);
    auto* box = new QHBoxLayout;
    box->addWidget(list);
    box->addWidget(list->enableBox());
    box->addStretch();
    grid->addLayout(box, at, column, 1, span);
  };
  auto onOff = [page](const char* name) { return onOffBox(page, name); };
  grid->addWidget(label("labelAlarmOut", QT_TRANSLATE_NOOP("AlarmLinkage", "AlarmOut")), row, 0);
  flags(Row::AlarmOut, kAlarmOutMinWidth, row, 1, 1);
  grid->addWidget(label("labelDelayAlarmOut", QT_TRANSLATE_NOOP("AlarmLinkage", "Delay")), row, 2);
  grid->addWidget(delay("lineEditAlarmOutDelay", layout.alarmOutTyped), row, 3);
  grid->addWidget(label(layout.alarmOutSeconds, QT_TRANSLATE_NOOP("AlarmLinkage", "Seconds")), row, 4);
  ++row;
  grid->addWidget(label("labelRecord", QT_TRANSLATE_NOOP("AlarmLinkage", "Record")), row, 0);
  // A channel list leaves room for the delay beside it, as on the alarm-out
  // row; a row of toggles takes the width and the delay goes below.
  const bool delayBeside = layout.channelLists;
  flags(Row::Record, delayBeside ? kAlarmOutMinWidth : kGroupMinWidth, row, 1, delayBeside ? 1 : 5);
  if (!delayBeside) ++row;
  const int delayColumn = delayBeside ? 2 : 0;
  grid->addWidget(label("labelDelayRecord", QT_TRANSLATE_NOOP("AlarmLinkage", "Delay")), row, delayColumn);
  grid->addWidget(delay("lineEditRecordDelay", kTypedDelayMax), row, delayColumn + 1);
  grid->addWidget(label(layout.recordSeconds, QT_TRANSLATE_NOOP("AlarmLinkage", "Seconds")), row,
                  delayColumn + 2);
  ++row;
  grid->addWidget(label("labelSnapshot", QT_TRANSLATE_NOOP("AlarmLinkage", "Snapshot")), row, 0);
  flags(Row::Snapshot, kGroupMinWidth, row, 1, 5);
  ++row;
  grid->addWidget(label("labelTour", QT_TRANSLATE_NOOP("AlarmLinkage", "Tour")), row, 0);
  flags(Row::Tour, kGroupMinWidth, row, 1, 5);
  ++row;
  auto* ptz = new CPtzActivationList(page);
  grid->addWidget(label("labelPTZLink", QT_TRANSLATE_NOOP("AlarmLinkage", "PTZ Activation")), row, 0);
  grid->addWidget(ptz->channelList(), row, 1);
  grid->addWidget(ptz->operationList(), row, 2);
  grid->addWidget(ptz->valueField(), row, 3);
  ++row;
  const QVector<Line> lines = switchLines(layout);
  for (const Line& line : lines) {
    for (int i = 0; i < line.size(); ++i) {
      grid->addWidget(label(line[i].label, line[i].text), row, 2 * i);
      grid->addWidget(onOff(line[i].combo), row, 2 * i + 1);
    }
    ++row;
  }
  return ptz;
}

void syncRows(QWidget* page, const Layout& layout, const char* record, int size) {
  if (QWidget* tour = page->findChild<QWidget*>(QLatin1String(rowWidget(layout, Row::Tour)))) {
    tour->setHidden(channelCount(layout, record, size) <= 1);
  }
  for (const RowLabels& row : kRowLabels) {
    const QWidget* field = page->findChild<QWidget*>(QLatin1String(row.field));
    if (!field) continue;
    for (const char* name : row.labels) {
      if (QWidget* label = page->findChild<QWidget*>(QLatin1String(labelName(layout, name))))
        label->setHidden(field->isHidden());
    }
  }
  packSwitchLines(page, layout);
}

}  // namespace AlarmLinkage
