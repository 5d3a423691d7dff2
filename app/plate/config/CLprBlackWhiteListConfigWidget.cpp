/*
 * Edits the matching rules of both lists with one set of code: buildList makes the same controls
 * twice, and fillHalf and showHalf each move one half of the record. A click on a control reports
 * a code to onRadioBtnWorkMode, which picks the list from it and keeps the match boxes consistent.
 * Since that runs on clicks only, showHalf can set the boxes just as the record has them. The
 * length radios follow Plain Char through stateChanged, which fires for clicks and program changes
 * alike.
 */
#include "CLprBlackWhiteListConfigWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "SettingForm.h"

namespace {

// Radio ids of the work modes and the bytes they stand for.
constexpr int kOffline = 0;
constexpr int kAlways = 1;
constexpr int kClose = 2;
// Saving indexes this table by radio id and loading searches it for the byte, so its order must
// stay in step with the ids above. Close has id 2 and is stored as kModeByte[2] = 0.
constexpr uint8_t kModeByte[] = {1, 2, 0};  // by radio id
constexpr int kWhiteCodes = 10;
constexpr int kExactCode = 6;
constexpr int kPlainCode = 9;
constexpr int kLengths = 3;

QString suffixed(const char* stem, const char* suffix) { return QLatin1String(stem) + QLatin1String(suffix); }

}  // namespace

CLprBlackWhiteListConfigWidget::CLprBlackWhiteListConfigWidget(QWidget* parent)
    : PlateSettingWidget(plate::kListMode, &m_record, int(sizeof m_record), "Black White List Mode", parent) {
  setObjectName(QStringLiteral("CLprBlackWhiteListConfigWidget"));
  resize(778, 441);
  auto* grid = SettingForm::grid(this, "gridLayout", 10, 10);
  QGroupBox* white = buildList(m_white, "White", tr("White List"), kWhiteCodes);
  white->setObjectName(QStringLiteral("groupBox"));
  QGroupBox* black = buildList(m_black, "Black", tr("Black List"), 0);
  black->setObjectName(QStringLiteral("groupBox_2"));
  grid->addWidget(white, 0, 0);
  grid->addWidget(black, 1, 0);
  grid->addLayout(SettingForm::applyRow(this), 2, 0);
  connect(m_black.match[3], &QCheckBox::stateChanged, this,
          &CLprBlackWhiteListConfigWidget::onStateChangedPlainCharBlack);
  connect(m_white.match[3], &QCheckBox::stateChanged, this,
          &CLprBlackWhiteListConfigWidget::onStateChangedPlainCharWhite);
}

// Codes are firstCode plus 0..2 for the modes, 3..5 for the lengths and 6..9 for the match boxes.
// With firstCode 10, Plain Char gets 10 + 6 + 3 = 19.
QGroupBox* CLprBlackWhiteListConfigWidget::buildList(ListControls& list, const char* suffix,
                                                     const QString& title, int firstCode) {
  auto* box = new QGroupBox(title, this);
  auto* column = new QVBoxLayout(box);
  auto* modeRow = new QHBoxLayout;
  modeRow->addWidget(
      SettingForm::label(suffixed("labelWorkMode", suffix).toLatin1().constData(), tr("Work Mode"), box));
  // All six radios share the box as parent, so without two separate groups Qt would treat them as
  // one exclusive set, and choosing a length would clear the work mode.
  list.modes = new QButtonGroup(box);
  list.lengths = new QButtonGroup(box);
  auto radio = [&](const char* stem, const QString& text, QButtonGroup* group, int id, int code) {
    auto* r = new QRadioButton(text, box);
    r->setObjectName(suffixed(stem, suffix));
    group->addButton(r, id);
    connect(r, &QRadioButton::clicked, this, [this, code] { onRadioBtnWorkMode(code); });
    return r;
  };
  modeRow->addWidget(radio("radioButtonClose", tr("Close"), list.modes, kClose, firstCode + 2));
  modeRow->addWidget(
      radio("radioButtonOfflineWork", tr("OffLine Work"), list.modes, kOffline, firstCode + 0));
  modeRow->addWidget(radio("radioButtonAlwaysWork", tr("Always Work"), list.modes, kAlways, firstCode + 1));
  modeRow->addStretch();
  column->addLayout(modeRow);
  const char* matchStems[] = {"checkBoxExact", "checkBoxIgnoreChinese", "checkBoxSimilarChar",
                              "checkBoxPlainChar"};
  const QString matchTexts[] = {tr("Exact"), tr("Iganre Chinese"), tr("Similar Char"), tr("Plain Char")};
  for (int i = 0; i < 4; ++i) {
    auto* c = new QCheckBox(matchTexts[i], box);
    c->setObjectName(suffixed(matchStems[i], suffix));
    const int code = firstCode + kExactCode + i;
    connect(c, &QCheckBox::clicked, this, [this, code] { onRadioBtnWorkMode(code); });
    list.match[size_t(i)] = c;
    if (i < 3) column->addWidget(c);
  }
  auto* plainRow = new QHBoxLayout;
  list.match[3]->setMinimumWidth(150);
  plainRow->addWidget(list.match[3]);
  plainRow->addWidget(
      SettingForm::label(suffixed("labelMisunderstandingLength", suffix).toLatin1().constData(),
                         tr("Misunderstanding length"), box));
  for (int i = 0; i < kLengths; ++i) {
    const QString stem = QStringLiteral("radioButtonMisunderstandingLength%1").arg(i + 1);
    plainRow->addWidget(
        radio(stem.toLatin1().constData(), QString::number(i + 1), list.lengths, i, firstCode + 3 + i));
  }
  plainRow->addStretch();
  column->addLayout(plainRow);
  return box;
}

void CLprBlackWhiteListConfigWidget::onRadioBtnWorkMode(int code) {
  ListControls& list = code >= kWhiteCodes ? m_white : m_black;
  // Code 17 belongs to the white list and gives own = 7, Ignore Chinese.
  const int own = code % kWhiteCodes;
  if (own < kExactCode) return;  // the radio groups keep themselves exclusive
  if (own == kExactCode) {
    // The clicked signal arrives after the box has toggled, so a click on a checked Exact has just
    // cleared it; this sets it again.
    list.match[0]->setChecked(true);
    for (int i = 1; i < 4; ++i) list.match[size_t(i)]->setChecked(false);
    return;
  }
  list.match[0]->setChecked(false);
  bool any = false;
  for (int i = 1; i < 4; ++i) any = any || list.match[size_t(i)]->isChecked();
  // If the click cleared the last of the three, that box is checked again, so a click never leaves
  // all four off. For own = 8 that is match[2].
  if (!any) list.match[size_t(own - kExactCode)]->setChecked(true);
  static_assert(kPlainCode - kExactCode == 3);
}

void CLprBlackWhiteListConfigWidget::onStateChangedPlainCharBlack(int state) {
  for (QAbstractButton* b : m_black.lengths->buttons()) b->setEnabled(state != 0);
}

void CLprBlackWhiteListConfigWidget::onStateChangedPlainCharWhite(int state) {
  for (QAbstractButton* b : m_white.lengths->buttons()) b->setEnabled(state != 0);
}

void CLprBlackWhiteListConfigWidget::fillHalf(const ListControls& list, plate::LPRListModeEntry& half,
                                              uint8_t listType) {
  half.listType = listType;
  const int mode = list.modes->checkedId();
  // checkedId is -1 while no radio is chosen; the byte then keeps what the record held, and the
  // table is not indexed with -1.
  if (mode >= 0) half.workMode = kModeByte[mode];
  uint8_t flags = 0;
  // Box i becomes bit i: Ignore Chinese and Plain Char together give 2 + 8 = 10.
  for (int i = 0; i < 4; ++i)
    if (list.match[size_t(i)]->isChecked()) flags |= uint8_t(1u << i);
  half.matchFlags = flags;
  const int length = list.lengths->checkedId();
  if (length >= 0) half.misunderstandingLength = uint8_t(length + 1);
}

bool CLprBlackWhiteListConfigWidget::fillRecord() {
  fillHalf(m_black, m_record.black, 0);
  fillHalf(m_white, m_record.white, 1);
  return true;
}

void CLprBlackWhiteListConfigWidget::showHalf(ListControls& list, const plate::LPRListModeEntry& half) {
  for (int id : {kOffline, kAlways, kClose}) {
    // Checking one radio clears the others of its group. A byte that is not in the table leaves
    // them as they were.
    if (kModeByte[id] == half.workMode) list.modes->button(id)->setChecked(true);
  }
  for (int i = 0; i < 4; ++i) list.match[size_t(i)]->setChecked((half.matchFlags >> i) & 1u);
  // Bytes 2 and 3 select ids 1 and 2; any other byte, 0 included, falls back to id 0 (length 1),
  // so button() is asked only for ids that exist.
  const int length = half.misunderstandingLength == 2 || half.misunderstandingLength == 3
                         ? half.misunderstandingLength - 1
                         : 0;
  list.lengths->button(length)->setChecked(true);
}

void CLprBlackWhiteListConfigWidget::showRecord() {
  // Each half is shown only if its type byte fits its place; otherwise that list's controls stay
  // unchanged. The white byte is read as signed, so 1..127 passes while 0 and 128..255 do not.
  if (m_record.black.listType == 0) showHalf(m_black, m_record.black);
  if (int8_t(m_record.white.listType) > 0) showHalf(m_white, m_record.white);
}
