/*
 * Turns the LED record into rows of check boxes and back, with two preview screens beside them.
 * The record holds a block per direction and group, found at direction * 2 + group, and the
 * controls show the two blocks of m_direction. loadFromRecord() goes from record to controls,
 * fillRecord() from controls to record, and both collect the preview words in m_preview. Those
 * words reach the screens only through previewControl(1), which runs after a load or a successful
 * write, so the text of a refused write is not shown.
 */
#include "CLPRLedShowConfigWidget.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <cstring>

#include "CLprLedScreenLabel.h"
#include "config/SettingForm.h"
#include "exchange/PlateRequest.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// The group is part of two indexes: the block (direction * 2 + group) and the row (group * 2 +
// line). Leaving and busy is therefore block 3, and busy covers rows 2 and 3.
constexpr int kIdle = 0;
constexpr int kBusy = 1;
// Items offered, by direction (entering, leaving) and group (idle, busy).
constexpr bool kMasks[2][2][CLPRLedShowConfigWidget::kItems] = {
    {{1, 1, 0, 0, 0, 0, 0, 1}, {0, 0, 1, 1, 0, 0, 0, 0}},
    {{1, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 1, 0, 1, 1, 1, 0}},
};
// Indexed by item number, which is also the column in kMasks, the case in sample() and the value
// stored in an entry's item. All four have to keep the same order.
const char* const kItemLabels[] = {"Time",    "Veh Left", "Plate Code", "Welcome",
                                   "Veh Pay", "Veh Time", "Veh Period", "Custom"};

// Rows 0 and 1 belong to idle, 2 and 3 to busy.
int groupOf(int row) { return row / 2; }
int lineOf(int row) { return row % 2 + 1; }

}  // namespace

// The base class is constructed before m_record exists, so it is given a null record, and the real
// one is set on the request as the first step of the body.
CLPRLedShowConfigWidget::CLPRLedShowConfigWidget(QWidget* parent)
    : PlateSettingWidget(plate::kLedSet, nullptr, 0, "Led Set", parent),
      m_record(std::make_unique<plate::LPRLedSetConfig>()) {
  request()->setRecord(m_record.get(), int(sizeof *m_record));
  setObjectName(QStringLiteral("CLPRLedShowConfigWidget"));
  setMaximumSize(720, 480);
  auto* grid = SettingForm::grid(this, "gridLayout_4", 10, 20);
  auto* audioLabel = SettingForm::label("labelAudioEnable", tr("Audio Enable"), this);
  audioLabel->setMinimumWidth(120);
  m_audio = SettingForm::named<QCheckBox>("checkBoxAudio", this);
  grid->addWidget(audioLabel, 0, 0);
  grid->addWidget(m_audio, 0, 1);
  auto* ledLabel = SettingForm::label("label", tr("Led Show"), this);
  ledLabel->setMinimumWidth(120);
  m_in = SettingForm::named<QRadioButton>("radioButtonIn", this);
  m_in->setText(tr("In"));
  m_out = SettingForm::named<QRadioButton>("radioButtonOut", this);
  m_out->setText(tr("Out"));
  for (QRadioButton* r : {m_in, m_out}) r->setMinimumWidth(75);
  grid->addWidget(ledLabel, 1, 0);
  grid->addWidget(m_in, 1, 1);
  grid->addWidget(m_out, 1, 2);
  grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 3);
  auto* line = SettingForm::named<QFrame>("line", this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  grid->addWidget(line, 2, 0, 1, 4);
  auto* screens = SettingForm::named<QGroupBox>("groupBox_3", this);
  screens->setTitle(tr("Led Show"));
  auto* screensGrid = new QGridLayout(screens);
  screensGrid->addWidget(buildGroup(kIdle, tr("Idle")), 0, 0);
  screensGrid->addWidget(buildGroup(kBusy, tr("Busy")), 1, 0);
  grid->addWidget(screens, 3, 0, 1, 4);
  auto* buttons = SettingForm::applyRow(this);
  auto* cancel = SettingForm::named<QToolButton>("toolButtonCancel", this);
  cancel->setText(tr("Cancel"));
  cancel->setMinimumSize(75, 25);
  cancel->hide();
  connect(cancel, &QToolButton::clicked, this, &CLPRLedShowConfigWidget::onBtnCancel);
  buttons->addWidget(cancel, 0, 3);
  grid->addLayout(buttons, 4, 0, 1, 4);
  connect(m_in, &QRadioButton::clicked, this, &CLPRLedShowConfigWidget::onBtnRadioIn);
  connect(m_out, &QRadioButton::clicked, this, &CLPRLedShowConfigWidget::onBtnRadioOut);
  // setChecked() does not emit clicked, so setDirection() does not run and the matching visibility
  // has to be set by hand on the next line.
  m_in->setChecked(true);
  setDirectionView(0);
}

CLPRLedShowConfigWidget::~CLPRLedShowConfigWidget() = default;

// Fills the m_boxes and m_custom entries of the group's two rows. Both groups must be built before
// setDirectionView() or loadFromRecord() runs, since those walk all four rows without a null
// check.
QWidget* CLPRLedShowConfigWidget::buildGroup(int group, const QString& title) {
  auto* box = SettingForm::named<QGroupBox>(group == kIdle ? "groupBoxIdle" : "groupBoxBusy", this);
  box->setTitle(title);
  auto* grid = new QGridLayout(box);
  grid->setSpacing(10);
  for (int line = 0; line < 2; ++line) {
    const int row = group * 2 + line;
    auto* rowLayout = new QHBoxLayout;
    auto* label = new QLabel(line == 0 ? tr("First Line") : tr("Second Line"), box);
    label->setFixedSize(90, 25);
    rowLayout->addWidget(label);
    for (int item = 0; item < kItems; ++item) {
      auto* check = new QCheckBox(tr(kItemLabels[item]), box);
      check->setObjectName(QStringLiteral("checkBoxLed%1_%2").arg(row).arg(item));
      check->setFixedSize(80, 25);
      // Packs row and item into one number that onCheckClicked() takes apart again: row 2, item 5
      // gives 2 * 8 + 5 = 21.
      const int id = row * kItems + item;
      // Connected to clicked and not to toggled, so ticks set by code while loading do not trigger
      // the one-line rule.
      connect(check, &QCheckBox::clicked, this, [this, id] { onCheckClicked(id); });
      m_boxes[size_t(row)][size_t(item)] = check;
      rowLayout->addWidget(check);
    }
    auto* custom = new QLineEdit(box);
    custom->setObjectName(QStringLiteral("lineEditLedCustom%1").arg(row));
    custom->setFixedSize(90, 25);
    m_custom[size_t(row)] = custom;
    rowLayout->addWidget(custom);
    rowLayout->addStretch();
    grid->addLayout(rowLayout, line, 0);
  }
  auto* screen = new CLprLedScreenLabel(box);
  screen->setObjectName(group == kIdle ? QStringLiteral("labelIdleScreen")
                                       : QStringLiteral("labelBusyScreen"));
  screen->setFixedSize(150, 80);
  grid->addWidget(screen, 0, 1, 2, 1);
  (group == kIdle ? m_idleScreen : m_busyScreen) = screen;
  return box;
}

// Hides what the direction does not offer. Entering and idle, for example, leaves Time, Veh Left
// and Custom. The visibility is more than looks: fillRecord() skips boxes hidden here, even
// checked ones.
void CLPRLedShowConfigWidget::setDirectionView(int direction) {
  for (int row = 0; row < kRows; ++row) {
    const bool* mask = kMasks[direction][groupOf(row)];
    for (int item = 0; item < kItems; ++item) m_boxes[size_t(row)][size_t(item)]->setVisible(mask[item]);
    m_custom[size_t(row)]->setVisible(mask[kCustom]);
  }
}

// Example text for the preview only; the figures in it are fixed and none of it is stored in the
// record. The custom item falls to the default and gives an empty string, as its text comes from
// the line edit.
QString CLPRLedShowConfigWidget::sample(int item) const {
  // Taken once so that date and time come from the same moment. The preview keeps this time until
  // its text is built again.
  const QDateTime now = QDateTime::currentDateTime();
  switch (item) {
    case 0:
      return QString::number(now.date().year()) + tr("Year") + QString::number(now.date().month()) +
             tr("Month") + QString::number(now.date().day()) + tr("Day") +
             QString::number(now.time().hour()) + tr("Hour") + QString::number(now.time().minute()) +
             tr("Minute");
    case 1: return tr("Free parking ") + QStringLiteral(":999");
    case 2: return tr("Show Plate Code");
    case 3: return tr("Welcome to Brelvik");
    case 4: return tr("Please Pay ") + QStringLiteral("10") + tr(" yuan");
    case 5: return tr("Stop Car for") + QStringLiteral("2") + tr(" hours");
    case 6: return tr("Valid for ") + QStringLiteral("30") + tr(" days");
    default: return {};
  }
}

// Items are joined by one space in the order of the calls. Veh Left followed by a custom text Hi
// on row 0 gives the free parking sample, a space and Hi.
void CLPRLedShowConfigWidget::addPreviewText(int item, int row, const QString& text) {
  QString& preview = m_preview[size_t(row)];
  if (!preview.isEmpty()) preview += QLatin1Char(' ');
  preview += item == kCustom ? text : sample(item);
}

// Mode 0 empties the collected words but leaves the screens as they are, 1 puts the words on the
// screens and starts scrolling, 2 restarts scrolling with the text unchanged, and other values
// such as 3 only stop it.
void CLPRLedShowConfigWidget::previewControl(int mode) {
  if (mode == 0) {
    for (QString& p : m_preview) p.clear();
    return;
  }
  if (mode == 1) {
    m_idleScreen->stopScroll();
    m_busyScreen->stopScroll();
    // Rows 0 and 1 feed the idle screen, 2 and 3 the busy one, matching groupOf().
    m_idleScreen->setLines(m_preview[0], m_preview[1]);
    m_busyScreen->setLines(m_preview[2], m_preview[3]);
  }
  m_idleScreen->stopScroll();
  m_busyScreen->stopScroll();
  if (mode == 1 || mode == 2) {
    m_idleScreen->startScroll();
    m_busyScreen->startScroll();
  }
}

// Rebuilds boxes, custom texts and preview words from the current direction's two blocks.
// Everything is cleared first, so ticks not yet applied are lost. The screens stay unchanged until
// previewControl(1).
void CLPRLedShowConfigWidget::loadFromRecord() {
  for (auto& row : m_boxes)
    for (QCheckBox* b : row) b->setChecked(false);
  for (QLineEdit* e : m_custom) e->clear();
  previewControl(0);
  for (int group : {kIdle, kBusy}) {
    for (const plate::LPRLedEntry& e : m_record->blocks[m_direction * 2 + group]) {
      // Read as signed, so a byte of 0x80 or more becomes negative and is dropped by the range
      // test before it can index m_boxes.
      const int item = int8_t(e.item);
      if (int8_t(e.inUse) == 0 || item < 0 || item >= kItems) continue;
      // Line values up to 1, including 0 and negative ones, go to the first line and larger ones
      // to the second, so row stays within the group.
      const int row = group * 2 + (int8_t(e.line) <= 1 ? 0 : 1);
      m_boxes[size_t(row)][size_t(item)]->setChecked(true);
      // The camera's text need not carry its terminator.
      const QString text = QString::fromLocal8Bit(e.text, qsizetype(strnlen(e.text, sizeof e.text)));
      if (item == kCustom) m_custom[size_t(row)]->setText(text);
      addPreviewText(item, row, text);
    }
  }
}

// The audio switch is a single field for the whole record, so only this method sets it and a
// change of direction leaves it alone.
void CLPRLedShowConfigWidget::showRecord() {
  m_audio->setChecked(m_record->audioEnable != 0);
  loadFromRecord();
  previewControl(1);
}

// Writes the audio switch and the current direction's two blocks; the other direction's blocks
// keep their contents. Returns false when a custom text is refused.
bool CLPRLedShowConfigWidget::fillRecord() {
  // This pass comes before the first change, so a refusal leaves both record and preview as they
  // were.
  for (int row = 0; row < kRows; ++row) {
    if (m_boxes[size_t(row)][kCustom]->isVisible() && m_boxes[size_t(row)][kCustom]->isChecked() &&
        m_custom[size_t(row)]->text().toLocal8Bit().size() > plate::kMaxLedTextBytes) {
      FancyMessageBox::showMessage(
          tr("Custom text is too long (at most %1 bytes)").arg(plate::kMaxLedTextBytes));
      return false;
    }
  }
  m_record->audioEnable = m_audio->isChecked() ? 1 : 0;
  previewControl(0);
  // Next free slot of each group's block. The two rows of a group share one counter because they
  // share one block.
  int counts[2] = {0, 0};
  for (int item = 0; item < kItems; ++item) {
    for (int row = 0; row < kRows; ++row) {
      QCheckBox* box = m_boxes[size_t(row)][size_t(item)];
      const int group = groupOf(row);
      // isHidden() asks whether the box itself was hidden by setDirectionView(); unlike
      // isVisible(), it does not depend on the parents being on screen.
      if (box->isHidden() || !box->isChecked() || counts[group] >= plate::kLedEntriesPerBlock) continue;
      // Starts from an empty entry, so nothing of the slot's former text remains behind a shorter
      // one.
      plate::LPRLedEntry entry{};
      entry.inUse = 1;
      entry.item = uint8_t(item);
      entry.line = uint8_t(lineOf(row));
      QString text;
      if (item == kCustom) {
        text = m_custom[size_t(row)]->text();
        const QByteArray bytes = text.toLocal8Bit();
        // The extra byte is the terminating null that QByteArray keeps behind its data.
        std::memcpy(entry.text, bytes.constData(), size_t(bytes.size()) + 1);
      }
      addPreviewText(item, row, text);
      m_record->blocks[m_direction * 2 + group][counts[group]++] = entry;
    }
  }
  for (int group : {kIdle, kBusy}) {
    // Empties the slots behind the last stored entry; otherwise items unticked since the last load
    // would stay in the block.
    for (int slot = counts[group]; slot < plate::kLedEntriesPerBlock; ++slot)
      m_record->blocks[m_direction * 2 + group][slot] = plate::LPRLedEntry{};
  }
  return true;
}

void CLPRLedShowConfigWidget::written(bool ok) {
  if (ok) previewControl(1);
}

// Keeps an item on one line of its screen by clearing its twin on the other line. Id 21 is row 2,
// item 5, so the box in row 3 is cleared. Custom is exempt, and unticking a box changes nothing
// else.
void CLPRLedShowConfigWidget::onCheckClicked(int id) {
  const int row = id / kItems;
  const int item = id % kItems;
  if (item == kCustom || !m_boxes[size_t(row)][size_t(item)]->isChecked()) return;
  const int other = row % 2 == 0 ? row + 1 : row - 1;
  m_boxes[size_t(other)][size_t(item)]->setChecked(false);
}

void CLPRLedShowConfigWidget::setDirection(int direction) {
  (direction == 0 ? m_in : m_out)->setChecked(true);
  // A click on the direction already shown must not reload, as that would discard ticks not yet
  // applied.
  if (direction == m_direction) return;
  m_direction = direction;
  setDirectionView(direction);
  // While the engine may still fill the record, the view waits for its answer.
  if (request()->isOpen()) return;
  loadFromRecord();
  previewControl(1);
}

void CLPRLedShowConfigWidget::onBtnRadioIn() { setDirection(0); }
void CLPRLedShowConfigWidget::onBtnRadioOut() { setDirection(1); }
void CLPRLedShowConfigWidget::onBtnCancel() { close(); }

// Stops both scroll timers so that hidden screens do not keep repainting.
void CLPRLedShowConfigWidget::hideEvent(QHideEvent* event) {
  previewControl(3);
  PlateSettingWidget::hideEvent(event);
}
