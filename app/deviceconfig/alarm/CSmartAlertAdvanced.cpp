/*
 * Edits one alarm linkage block inside a private copy of a motion alarm record. load() copies the
 * record, settles which block is edited (the shared one, or a channel's face entry) and fills the
 * controls from it. onSave() writes the controls back into the copy and accepts the dialog; the
 * caller's record changes only through storeInto(), while block() hands out the edited bytes. The
 * chosen week period goes into the copy as soon as the period dialog reports it. load() has to
 * come before each round of editing, since the switches are compared with what it read.
 */
#include "alarm/CSmartAlertAdvanced.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

#include "CGlobalLogic.h"
#include "alarm/AlarmLinkage.h"
#include "alarm/CSetSoundPlayType.h"
#include "alarm/MotionAlarmRecord.h"
#include "binding/RecordBytes.h"
#include "editors/CAlarmPeriod.h"
#include "editors/WeekSchedule.h"
#include "framework/DeviceConfigContext.h"
#include "framework/PageButton.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

namespace L = AlarmLinkage;
namespace M = MotionAlarmRecord;

constexpr int kLineEditWidth = 60;
constexpr int kSwitchLabelWidth = 120;
constexpr int kSoundComboWidth = 350;
constexpr int kSoundComboHeight = 25;
const QSize kSmallButton(80, 25);
const QSize kLargeButton(80, 30);

QLabel* label(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  return l;
}

// The validator limits typing only: setText() bypasses it, so a loaded value may lie outside the
// range, and an empty field reads back as 0. Callers that need a range check it themselves, as
// onSave() does for the record delay.
QLineEdit* numberEdit(QWidget* parent, const char* name, int maximum) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setMaximumWidth(kLineEditWidth);
  e->setContextMenuPolicy(Qt::NoContextMenu);
  e->setValidator(new QIntValidator(0, maximum, e));
  return e;
}

// Offsets here count from the start of the linkage block, not of the record, and the block's size
// is the bound handed on.
int32_t word(const char* block, int offset) {
  return int32_t(RecordBytes::readInt(block, L::kBlockBytes, offset, 4, true));
}

void setWord(char* block, int offset, int32_t value) {
  RecordBytes::writeInt(block, L::kBlockBytes, offset, 4, value);
}

}  // namespace

CSmartAlertAdvanced::CSmartAlertAdvanced(QWidget* parent) : CDialogWidget(parent, tr("Advance")) {
  setObjectName(QStringLiteral("BoxDialog_CSmartAlertAdvanced"));
  resize(kWidth, kHeight);
  // At full record size from the start, so that reads at record offsets stay inside the array even
  // when load() is given no usable record.
  m_copy = QByteArray(M::kSize, '\0');

  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("MainFrame"));
  contentLayout()->addWidget(frame);
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(20, 10, 20, 20);
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(15);

  grid->addWidget(label(frame, "label_2", tr("Period")), 0, 0);
  m_periodButton = PageButton::make(frame, tr("Setting"), "toolButtonPeriodSetting");
  m_periodButton->setFixedSize(kSmallButton);
  grid->addWidget(m_periodButton, 0, 1);
  auto* intervalRow = new QHBoxLayout;
  intervalRow->setSpacing(10);
  intervalRow->addWidget(label(frame, "label_4", tr("Interval")));
  m_interval = numberEdit(frame, "lineEditInterval", kIntervalMaximum);
  intervalRow->addWidget(m_interval);
  intervalRow->addWidget(label(frame, "label_5", tr("Seconds")));
  intervalRow->addStretch();
  grid->addLayout(intervalRow, 0, 2, 1, 2);

  m_delayLabel = label(frame, "labelDelayRecord", tr("Record Delay"));
  grid->addWidget(m_delayLabel, 1, 0);
  auto* delayRow = new QHBoxLayout;
  delayRow->setSpacing(10);
  m_recordDelay = numberEdit(frame, "lineEditRecordDelay", kRecordDelayMaximum);
  delayRow->addWidget(m_recordDelay);
  m_delaySeconds = label(frame, "labelSecondsRecord", tr("Seconds"));
  delayRow->addWidget(m_delaySeconds);
  delayRow->addStretch();
  grid->addLayout(delayRow, 1, 1, 1, 3);

  auto* line = new QFrame(frame);
  line->setObjectName(QStringLiteral("line"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  grid->addWidget(line, 2, 0, 1, 4);

  // Two columns of switch rows: tour, e-mail and log at the left, snapshot,
  // buzzer and FTP at the right.
  auto* switches = new QGridLayout;
  switches->setHorizontalSpacing(10);
  switches->setVerticalSpacing(15);
  // offset is the switch's own byte in the linkage block; flags is where its per-channel flags
  // begin there, or -1 if it has none. The texts are only marked for translation here and are
  // translated in the loop below.
  const struct {
    const char* box;
    const char* label;
    const char* text;
    int offset;
    int flags;
    int row;
    int column;
  } rows[] = {
      {"checkBoxTour", "labelTour", QT_TR_NOOP("Tour"), L::kTourEnable, L::kTourChannels, 0, 0},
      {"checkBoxSendEmail", "labelSendEmail", QT_TR_NOOP("Send Email"), L::kSendEmail, -1, 1, 0},
      {"checkBoxWriteLog", "labelWriteLog", QT_TR_NOOP("Write Log"), L::kWriteLog, -1, 2, 0},
      {"checkBoxSnapshot", "labelSnapshot", QT_TR_NOOP("Snapshot"), L::kSnapEnable, L::kSnapChannels, 0, 1},
      {"checkBoxBuzzer", "labelBuzzer", QT_TR_NOOP("Buzzer"), L::kBuzzer, -1, 1, 1},
      {"checkBoxFTP", "labelFTP", QT_TR_NOOP("FTP"), L::kFtpUpload, -1, 2, 1},
  };
  for (const auto& r : rows) {
    Switch s = makeSwitch(r.box, r.label, tr(r.text), r.offset, r.flags);
    // makeSwitch() creates both widgets under the dialog. Under the frame they are covered when
    // load() disables it.
    s.label->setParent(frame);
    s.box->setParent(frame);
    // Each switch takes two grid columns, label then box: column 0 uses 0 and 1, column 1 uses 2
    // and 3. The stretch below goes to the box columns.
    switches->addWidget(s.label, r.row, 2 * r.column);
    switches->addWidget(s.box, r.row, 2 * r.column + 1);
    m_switches.append(s);
  }
  switches->setColumnStretch(1, 1);
  switches->setColumnStretch(3, 1);
  grid->addLayout(switches, 3, 0, 2, 4);

  m_soundLabel = label(frame, "labelSoundPlayType", tr("SoundPlayType"));
  grid->addWidget(m_soundLabel, 5, 0);
  auto* soundRow = new QHBoxLayout;
  soundRow->setSpacing(10);
  m_sound = new QComboBox(frame);
  m_sound->setObjectName(QStringLiteral("comboBoxSoundPlayType"));
  m_sound->setMinimumWidth(kSoundComboWidth);
  m_sound->setMaximumHeight(kSoundComboHeight);
  soundRow->addWidget(m_sound);
  m_setSound = PageButton::make(frame, tr("Setting"), "btnSetSound");
  m_setSound->setFixedSize(kSmallButton);
  soundRow->addWidget(m_setSound);
  soundRow->addStretch();
  grid->addLayout(soundRow, 5, 1, 1, 3);
  grid->setRowStretch(6, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  m_ok = PageButton::make(frame, tr("OK"), "toolButtonOK");
  m_ok->setFixedSize(kLargeButton);
  m_cancel = PageButton::make(frame, tr("Cancel"), "toolButtonCancel");
  m_cancel->setFixedSize(kLargeButton);
  buttons->addWidget(m_ok);
  buttons->addSpacing(20);
  buttons->addWidget(m_cancel);
  buttons->addStretch();
  grid->addLayout(buttons, 7, 0, 1, 4);
  grid->setColumnStretch(3, 1);

  m_period = new CAlarmPeriod(this);
  connect(m_period, &CAlarmPeriod::getAlarmPeriod, this, &CSmartAlertAdvanced::onGetAlarmPeriod);
  connect(m_periodButton, &QToolButton::clicked, this, &CSmartAlertAdvanced::onBtnPeriodSetting);
  connect(m_sound, &QComboBox::currentIndexChanged, this, &CSmartAlertAdvanced::onSoundPlayTypeChanged);
  connect(m_setSound, &QToolButton::clicked, this, &CSmartAlertAdvanced::onSenSound);
  connect(m_ok, &QToolButton::clicked, this, &CSmartAlertAdvanced::onSave);
  connect(m_cancel, &QToolButton::clicked, this, &CSmartAlertAdvanced::onCancel);
  m_setSound->hide();
}

CSmartAlertAdvanced::Switch CSmartAlertAdvanced::makeSwitch(const char* box, const char* labelName,
                                                            const QString& text, int offset, int flags) {
  Switch s;
  s.label = label(this, labelName, text);
  s.label->setFixedWidth(kSwitchLabelWidth);
  s.box = new QCheckBox(this);
  s.box->setObjectName(QLatin1String(box));
  s.offset = offset;
  s.flags = flags;
  return s;
}

// Reads a capability byte by its offset in the whole record, unlike word(), which counts from the
// block. With no record loaded the copy is all zero, so each capability reads as absent.
bool CSmartAlertAdvanced::front(int offset) const { return m_copy.at(offset) != 0; }

// Keeps flag writes inside the per-channel array: a channel at or past kFlagBytes gives -1, which
// onSave() takes as no flag to set.
int CSmartAlertAdvanced::flagIndex() const { return m_channel < L::kFlagBytes ? m_channel : -1; }

void CSmartAlertAdvanced::load(long deviceId, int channel, const char* record, int size, bool hideBuzzer,
                               bool faceDetect) {
  m_copy.fill('\0');
  // A record of any other size is not copied at all; the form then shows zeros and is disabled.
  const bool whole = record && size == M::kSize;
  if (whole) std::memcpy(m_copy.data(), record, size_t(M::kSize));
  m_deviceId = deviceId;
  // The device itself ("All") stands for channel 0, as in every channel set
  // and in the custom voice's upload.
  m_channel = channel < 0 ? 0 : channel;
  m_face = faceDetect;
  // A channel past the face entries has no face block: nothing to edit.
  m_blockAt = !whole ? -1 : faceDetect ? M::faceLinkageAt(M::channelIndex(channel)) : M::kLinkage;
  // OK and Cancel sit in this frame too, so with no block to edit they are disabled along with the
  // fields.
  findChild<QFrame*>(QStringLiteral("MainFrame"))->setEnabled(m_blockAt >= 0);

  const char* b = edited();
  // Stands in for the block when there is none, so the code below fills the controls with zeros
  // without testing for null. It must live as long as b is used.
  const QByteArray zero(L::kBlockBytes, '\0');
  if (!b) b = zero.constData();
  m_interval->setText(QString::number(word(b, L::kInterval)));
  m_recordDelay->setText(QString::number(word(b, L::kRecordDelay)));
  const bool record_ = front(M::kSupportRecord);
  m_delayLabel->setVisible(record_);
  m_delaySeconds->setVisible(record_);
  m_recordDelay->setVisible(record_);

  // The two counts are added to decide on the tour switch: 1 and 0 hide it, 1 and 1 show it.
  const int64_t channels = RecordBytes::readInt(m_copy.constData(), M::kSize, M::kChannelCount, 4, true) +
                           RecordBytes::readInt(m_copy.constData(), M::kSize, M::kChannelCount2, 4, true);
  // Hidden switches are loaded too, but onSave() skips them, so their stored bytes survive.
  for (Switch& s : m_switches) {
    bool shown = true;
    if (s.offset == L::kTourEnable) shown = channels > 1;
    if (s.offset == L::kSnapEnable) shown = front(M::kSupportSnapshot);
    if (s.offset == L::kBuzzer) shown = !hideBuzzer;
    if (s.offset == L::kWriteLog) shown = front(M::kSupportWriteLog);
    if (s.offset == L::kFtpUpload) shown = front(M::kSupportFtp);
    s.label->setVisible(shown);
    s.box->setVisible(shown);
    // Any nonzero byte shows as checked. The state is remembered so that onSave() can tell a
    // changed switch from an untouched one.
    s.loaded = b[s.offset] != 0;
    s.box->setChecked(s.loaded);
  }
  fillSounds();
}

// Needs m_copy, m_face and the block's place already set, so load() calls it last. The list
// depends on the record's capability and is not offered for face detection; whether it is enabled
// depends on the block's alarm sound byte.
void CSmartAlertAdvanced::fillSounds() {
  const char* b = edited();
  const bool soundOn = b && b[L::kAlarmSound] != 0;
  m_sound->setEnabled(soundOn);
  m_soundLabel->setEnabled(soundOn);
  m_setSound->setEnabled(soundOn);
  m_sound->clear();
  m_loadedSound = b ? word(b, L::kSoundPlayType) : 0;
  const bool listed = !m_face && front(M::kSupportSoundPlayType);
  m_sound->setVisible(listed);
  m_soundLabel->setVisible(listed);
  if (!listed) {
    m_setSound->hide();
    return;
  }
  // An empty combo box makes its first added item current by itself, so the index is set
  // explicitly after the loop, even to -1. Otherwise onSave() would replace an unlisted sound with
  // the first one. If an id is listed twice, the later item is selected.
  int selection = -1;
  for (const M::Sound& sound : M::sounds(m_copy.constData(), M::kSize)) {
    m_sound->addItem(sound.name, sound.id);
    if (sound.id == m_loadedSound) selection = m_sound->count() - 1;
  }
  // A stored sound the list lacks stays unselected, so OK carries it.
  m_sound->setCurrentIndex(selection);
  // Called directly because setCurrentIndex() emits nothing when the index does not change, for
  // example when the match is item 0, already current.
  onSoundPlayTypeChanged(selection);
}

void CSmartAlertAdvanced::onSoundPlayTypeChanged(int index) {
  const bool custom = index >= 0 && m_sound->itemData(index).toInt() == L::kCustomVoiceSound;
  // isVisibleTo() rather than isVisible(): load() may run before the dialog is shown, when
  // isVisible() is false for each child.
  m_setSound->setVisible(custom && m_sound->isVisibleTo(this));
}

// Returns a deep copy that later edits do not change, or an empty array when there is no block.
QByteArray CSmartAlertAdvanced::block() const {
  const char* b = edited();
  return b ? QByteArray(b, L::kBlockBytes) : QByteArray();
}

// Overwrites just the block's bytes at the place load() chose, so the rest of the caller's record
// keeps its own contents. False means nothing was written.
bool CSmartAlertAdvanced::storeInto(char* record, int size) const {
  const char* b = edited();
  if (!b || !record || size != M::kSize) return false;
  std::memcpy(record + m_blockAt, b, size_t(L::kBlockBytes));
  return true;
}

// Null until onSenSound() has first opened the voice dialog.
CSetSoundPlayType* CSmartAlertAdvanced::voiceDialog() const { return m_voice; }

void CSmartAlertAdvanced::onSave() {
  char* b = edited();
  if (!b) return;
  setWord(b, L::kInterval, m_interval->text().toInt());
  // A hidden record delay is the device's own: neither read back nor checked.
  if (!m_recordDelay->isHidden()) {
    const int delay = m_recordDelay->text().toInt();
    setWord(b, L::kRecordDelay, delay);
    // A failed check returns before the switches and the sound are written, and the dialog stays
    // open for correction.
    if (delay < kRecordDelayMinimum) {
      FancyMessageBox::showMessage(tr("The time of record delay must be more than the 10!"));
      return;
    }
    if (delay > kRecordDelayMaximum) {
      FancyMessageBox::showMessage(tr("The time of record delay must be less than the 300!"));
      return;
    }
  }
  const int flag = flagIndex();
  for (const Switch& s : m_switches) {
    // isHidden() reflects what load() decided for this box, whatever the state of its parents.
    if (s.box->isHidden()) continue;
    const bool on = s.box->isChecked();
    // An untouched switch keeps its stored byte, whatever value it holds.
    if (on != s.loaded) b[s.offset] = on ? 1 : 0;
    // Channel flags are only ever set, never cleared.
    if (on && s.flags >= 0 && flag >= 0) b[s.flags + flag] = 1;
  }
  // The same condition under which fillSounds() lists the sounds; index -1 leaves the stored sound
  // alone.
  if (!m_face && front(M::kSupportSoundPlayType) && m_sound->currentIndex() >= 0)
    setWord(b, L::kSoundPlayType, m_sound->currentData().toInt());
  accept();
}

void CSmartAlertAdvanced::onCancel() { reject(); }

void CSmartAlertAdvanced::onBtnPeriodSetting() {
  const char* b = edited();
  if (!b) return;
  m_period->setAlarmPeriod(b + L::kAlarmPeriod);
  m_period->exec();
}

// The copy below takes a fixed kWeekBytes, so a period of any other length is ignored rather than
// read past its end.
void CSmartAlertAdvanced::onGetAlarmPeriod() {
  char* b = edited();
  if (!b || m_period->alarmPeriod().size() != WeekSchedule::kWeekBytes) return;
  std::memcpy(b + L::kAlarmPeriod, m_period->alarmPeriod().constData(), size_t(WeekSchedule::kWeekBytes));
}

void CSmartAlertAdvanced::onSenSound() {
  // Made once and kept; as a child it ends, capture and test play stopped,
  // with this dialog.
  if (!m_voice) m_voice = new CSetSoundPlayType(this);
  // A device whose record cannot be read counts as a camera (the default
  // record's kind): its upload names no channel.
  Kelm_DeviceInfo info{};
  info.DeviceType = DeviceConfigContext::kCameraDeviceType;
  CGlobalLogic::Instance()->getDeviceInfo(int(m_deviceId), &info);
  // Set at each opening, because the kept dialog may have been made for a device or channel loaded
  // earlier.
  m_voice->setDeviceChannel(m_deviceId, m_channel, info.DeviceType == DeviceConfigContext::kCameraDeviceType);
  m_voice->exec();
}
