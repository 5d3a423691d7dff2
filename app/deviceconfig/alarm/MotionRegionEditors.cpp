/*
 * Moves the motion region and the humanoid rule between the record and three dialogs. load fills
 * the dialogs from the record, and edit runs one of them and writes an accepted result straight
 * back into the record's bytes. The record is passed in on each call and not kept. The page
 * therefore calls load after new bytes arrive and before it lets edit open a dialog.
 */
#include "alarm/MotionRegionEditors.h"

#include <QByteArray>
#include <QDialog>
#include <algorithm>
#include <array>
#include <cstring>

#include "alarm/MotionAlarmRecord.h"
#include "binding/RecordBytes.h"
#include "editors/CAreaSelect.h"
#include "editors/CPeaInHumanPed.h"
#include "editors/CTamsyAreaSelect.h"
#include "editors/MotionRegion.h"

namespace {

namespace M = MotionAlarmRecord;

bool byteSet(const char* record, int size, int at) {
  return RecordBytes::readInt(record, size, at, 1, false) != 0;
}
int64_t word(const char* record, int size, int at) { return RecordBytes::readInt(record, size, at, 4, true); }
bool regionValid(const char* record, int size) { return byteSet(record, size, M::kRegionValid); }

// The masks as the record holds them.
std::array<uint32_t, MotionRegion::kMasks> masksOf(const char* record, int size) {
  std::array<uint32_t, MotionRegion::kMasks> masks{};
  for (int i = 0; i < MotionRegion::kMasks; ++i)
    masks[size_t(i)] = uint32_t(RecordBytes::readInt(record, size, M::kRegionMask + 4 * i, 4, false));
  return masks;
}

}  // namespace

MotionRegionEditors::MotionRegionEditors(QWidget* page)
    : m_page(page),
      m_plain(new CAreaSelect(page)),
      m_humanoid(new CTamsyAreaSelect(page)),
      m_rule(new CPeaInHumanPed(page)) {
  // anyShown takes a visible editor for an open one, so all three start hidden.
  m_plain->hide();
  m_humanoid->hide();
  m_rule->hide();
}

bool MotionRegionEditors::ruleMode(const char* record, int size) {
  return byteSet(record, size, M::kSupportHumanoidRule);
}

bool MotionRegionEditors::gridSized(const char* record, int size) {
  return regionValid(record, size) && word(record, size, M::kRegionRows) > 0 &&
         word(record, size, M::kRegionCols) > 0;
}

bool MotionRegionEditors::buttonUsable(const char* record, int size, bool alarmEnabled, bool humanoidOn) {
  // The same test as in edit, so the button's state is judged for the dialog that would open.
  if (humanoidOn && ruleMode(record, size)) return alarmEnabled;
  return alarmEnabled && gridSized(record, size);
}

void MotionRegionEditors::load(const char* record, int size, int c) {
  if (regionValid(record, size)) {
    const auto masks = masksOf(record, size);
    // Each row has one mask word and each column one bit of it, so the sizes are held to what the
    // masks can carry: a stored 45 columns becomes 32.
    const short rows =
        short(std::clamp<int64_t>(word(record, size, M::kRegionRows), 0, MotionRegion::kMasks));
    const short cols = short(std::clamp<int64_t>(word(record, size, M::kRegionCols), 0, 32));
    m_plain->setRegion(rows, cols, masks.data());
    m_humanoid->setRegion(rows, cols, masks.data());
  } else {
    // No grid to edit: the editors show none, never an earlier channel's.
    m_plain->setRegion(0, 0, nullptr);
    m_humanoid->setRegion(0, 0, nullptr);
  }
  const int rule = M::humanoidRuleAt(c);
  const int ability = M::ruleAbilityAt(c);
  // Both offsets come from the same index, so a rule offset of 0 or more means the ability offset
  // is valid too.
  if (rule < 0 || !RecordBytes::fits(size, rule, M::kHumanoidRuleBytes) ||
      !RecordBytes::fits(size, ability, M::kRuleAbilityBytes))
    return;
  m_rule->initRule(QByteArray(record + rule, M::kHumanoidRuleBytes),
                   QByteArray(record + ability, M::kRuleAbilityBytes));
}

bool MotionRegionEditors::anyShown() const {
  return m_plain->isVisible() || m_humanoid->isVisible() || m_rule->isVisible();
}

bool MotionRegionEditors::edit(const QString& picture, bool humanoidOn, char* record, int size, int c) {
  // The dialogs run their own event loop, so a second picture can arrive while one is open; it is
  // turned away here.
  if (!m_page->isVisible() || anyShown()) return false;
  if (humanoidOn && ruleMode(record, size)) {
    const int at = M::humanoidRuleAt(c);
    if (at < 0 || !RecordBytes::fits(size, at, M::kHumanoidRuleBytes)) return false;
    m_rule->onUpdateCapturePic(picture);
    // A rule of another length is treated like a cancel, since the copy below reads a fixed number
    // of bytes from it.
    if (m_rule->exec() != QDialog::Accepted || m_rule->rule().size() != M::kHumanoidRuleBytes) return false;
    // Byte 0 is the humanoid switch, which the page writes.
    std::memcpy(record + at + 1, m_rule->rule().constData() + 1, size_t(M::kHumanoidRuleBytes - 1));
    return true;
  }
  std::array<uint32_t, MotionRegion::kMasks> masks{};
  if (humanoidOn) {
    m_humanoid->setPicture(picture);
    if (m_humanoid->exec() != QDialog::Accepted) return false;
    m_humanoid->getRegion(masks.data());
  } else {
    m_plain->setPicture(picture);
    if (m_plain->exec() != QDialog::Accepted) return false;
    m_plain->getRegion(masks.data());
  }
  // Asked after the dialog has closed, so it judges the record as it is now. The reload below
  // passes -1 as the channel index, which refreshes both grids and leaves the rule dialog as it
  // is.
  if (!regionValid(record, size)) return false;
  for (int i = 0; i < MotionRegion::kMasks; ++i)
    RecordBytes::writeInt(record, size, M::kRegionMask + 4 * i, 4, masks[size_t(i)]);
  // Both grids show what the record now holds.
  load(record, size, -1);
  return true;
}
