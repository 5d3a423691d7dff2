#include "binding/ConfigRecordBinder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QSignalBlocker>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "DeviceConfigContext.h"
#include "binding/FieldAccess.h"
#include "binding/RecordBytes.h"

namespace {
const char* const kContext = "CConfigPageBase";
}

ConfigRecordBinder::ConfigRecordBinder(const RecordTable& table, QWidget* root, char* record, int size,
                                       QObject* parent)
    : QObject(parent), m_table(table), m_root(root), m_record(record), m_size(record ? size : 0) {
  m_selectorIndex.fill(0, m_table.groups.size());
  m_selectors.resize(m_table.groups.size());
  for (int g = 0; g < m_table.groups.size(); ++g) {
    const BoundGroup& group = m_table.groups[g];
    for (int f = 0; f < group.fields.size(); ++f) {
      Slot slot;
      slot.group = g;
      slot.field = f;
      slot.widget = findNamed(root, group.fields[f].widget);
      m_slots.append(slot);
    }
    if (group.kind == BoundGroup::SubForm && root) {
      if (auto* opener = qobject_cast<QAbstractButton*>(findNamed(root, group.editor)))
        connect(opener, &QAbstractButton::clicked, this, [this, g] { openSubForm(g); });
    }
    if (group.kind == BoundGroup::SelectorEntry && root) {
      auto* selector = root->findChild<QComboBox*>(QLatin1String(group.selector));
      m_selectors[g] = selector;
      if (selector) {
        connect(selector, &QComboBox::currentIndexChanged, this,
                [this, g](int index) { onSelectorChanged(g, index); });
      }
    }
  }
}

QWidget* ConfigRecordBinder::findNamed(QWidget* root, const char* name) {
  if (!root || !name) return nullptr;
  const QLatin1String wanted(name);
  if (QWidget* found = root->findChild<QWidget*>(wanted)) return found;
  for (QWidget* candidate : root->findChildren<QWidget*>()) {
    if (candidate->property(kFormNameProperty).toString() == wanted) return candidate;
  }
  return nullptr;
}

int ConfigRecordBinder::groupBase(int g) const {
  if (g < 0 || g >= m_table.groups.size()) return -1;
  const BoundGroup& group = m_table.groups[g];
  int entry = 0;
  switch (group.kind) {
    case BoundGroup::Block:
    case BoundGroup::Editor:
    case BoundGroup::SubForm: return group.offset;
    case BoundGroup::ChannelEntry: {
      const DeviceConfigContext& context = DeviceConfigContext::instance();
      entry = group.entryOf ? group.entryOf(context) : context.channel;
      break;
    }
    case BoundGroup::SelectorEntry: entry = m_selectorIndex[g]; break;
  }
  // An entry outside the array (the device itself, a channel past the
  // record's count) has no bytes: the group is not shown.
  if (entry < 0 || entry >= group.count || group.stride <= 0) return -1;
  return group.offset + entry * group.stride;
}

int ConfigRecordBinder::channelsToShow(const BoundField& field) const {
  if (field.countAt >= 0) {
    // Counts the device put into its record: never trusted past the array.
    int64_t count = RecordBytes::readInt(m_record, m_size, field.countAt, 4, true);
    if (field.countAt2 >= 0) count += RecordBytes::readInt(m_record, m_size, field.countAt2, 4, true);
    return int(std::clamp<int64_t>(count, 0, FieldAccess::kMaxChannelFlags));
  }
  const int channels = DeviceConfigContext::instance().channelCount();
  return channels > 0 ? channels : FieldAccess::kMaxChannelFlags;
}

void ConfigRecordBinder::load() {
  m_loading = true;
  for (int g = 0; g < m_table.groups.size(); ++g) {
    if (m_table.groups[g].kind == BoundGroup::SelectorEntry) {
      const QComboBox* selector = m_selectors[g];
      m_selectorIndex[g] = selector ? std::max(0, selector->currentIndex()) : 0;
    }
    loadGroup(g);
  }
  m_loaded = QByteArray(m_record, m_size);
  m_loading = false;
}

void ConfigRecordBinder::loadGroup(int g) {
  const BoundGroup& group = m_table.groups[g];
  const int base = groupBase(g);
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (group.kind == BoundGroup::Editor) {
    auto* editor = dynamic_cast<IRecordBlockEditor*>(
        m_root ? m_root->findChild<QWidget*>(QLatin1String(group.editor)) : nullptr);
    if (editor && RecordBytes::fits(m_size, base, group.stride))
      editor->loadBlock(m_record + base, group.stride);
    return;
  }
  for (Slot& slot : m_slots) {
    if (slot.group != g || !slot.widget) continue;
    const BoundField& field = group.fields[slot.field];
    FieldAccess::fillItems(field, slot.widget, m_record, m_size);
    const QVariant value = base >= 0 ? FieldAccess::read(field, m_record, m_size, base) : QVariant();
    slot.applies = base >= 0 && value.isValid() && field.gate.holds(context, m_record, m_size);
    slot.widget->setVisible(field.gate.holds(context, m_record, m_size));
    slot.widget->setEnabled(slot.applies && !field.readOnly);
    if (value.isValid()) FieldAccess::setWidgetValue(field, slot.widget, value, channelsToShow(field));
    slot.shown = FieldAccess::widgetValue(field, slot.widget);
    slot.running = field.live && slot.applies && slot.shown == value;
  }
}

ConfigRecordBinder::Problem ConfigRecordBinder::checkGroup(int g) const {
  const BoundGroup& group = m_table.groups[g];
  for (const Slot& slot : m_slots) {
    if (slot.group != g || !slot.applies || !slot.widget) continue;
    const BoundField& field = group.fields[slot.field];
    if (field.readOnly) continue;
    QVariant now = FieldAccess::widgetValue(field, slot.widget);
    if (now == slot.shown && !field.alwaysChecked) continue;
    // A number field holding no number counts as 0 where a range says what is allowed.
    if (!now.isValid() && FieldAccess::hasRange(field)) now = QVariant::fromValue<qint64>(0);
    if (!now.isValid()) {
      return {QString::fromLatin1(field.widget), QCoreApplication::translate(kContext, "Invalid value")};
    }
    if (!FieldAccess::inRange(field, now)) {
      const bool above = now.toLongLong() > field.maximum;
      const char* message = above && field.aboveMessage ? field.aboveMessage : field.rangeMessage;
      return {QString::fromLatin1(field.widget),
              QCoreApplication::translate(kContext, message ? message : "Invalid value")};
    }
  }
  return {};
}

void ConfigRecordBinder::storeGroup(int g, char* record, bool withLive) const {
  const BoundGroup& group = m_table.groups[g];
  const int base = groupBase(g);
  if (base < 0 || group.kind == BoundGroup::SubForm) return;
  if (group.kind == BoundGroup::Editor) {
    const auto* editor = dynamic_cast<const IRecordBlockEditor*>(
        m_root ? m_root->findChild<QWidget*>(QLatin1String(group.editor)) : nullptr);
    if (editor && RecordBytes::fits(m_size, base, group.stride))
      editor->storeBlock(record + base, group.stride);
    return;
  }
  for (const Slot& slot : m_slots) {
    if (slot.group != g || !slot.applies || !slot.widget) continue;
    const BoundField& field = group.fields[slot.field];
    if (field.readOnly) continue;
    if (slot.running && !withLive) continue;
    QVariant now = FieldAccess::widgetValue(field, slot.widget);
    if (now == slot.shown && !slot.running) continue;
    if (!now.isValid() && FieldAccess::hasRange(field)) now = QVariant::fromValue<qint64>(0);
    FieldAccess::write(field, now, record, m_size, base);
  }
}

ConfigRecordBinder::Problem ConfigRecordBinder::store() {
  for (int g = 0; g < m_table.groups.size(); ++g) {
    const Problem problem = checkGroup(g);
    if (!problem.ok()) return problem;
  }
  for (int g = 0; g < m_table.groups.size(); ++g) storeGroup(g, m_record, true);
  return {};
}

bool ConfigRecordBinder::isDirty() const {
  if (!m_record || m_loaded.size() != m_size) return m_record != nullptr;
  // A running clock is no edit: live fields stay out of the comparison.
  QByteArray copy(m_record, m_size);
  for (int g = 0; g < m_table.groups.size(); ++g) storeGroup(g, copy.data(), false);
  for (const Slot& slot : m_slots) {
    const BoundField& field = m_table.groups[slot.group].fields[slot.field];
    const int at = groupBase(slot.group) + field.offset;
    if (slot.running && groupBase(slot.group) >= 0 && RecordBytes::fits(m_size, at, field.byteWidth()))
      std::memcpy(copy.data() + at, m_loaded.constData() + at, size_t(field.byteWidth()));
  }
  return copy != m_loaded;
}

QVector<QWidget*> ConfigRecordBinder::writableWidgets() const {
  QVector<QWidget*> widgets;
  for (const Slot& slot : m_slots) {
    if (slot.applies && slot.widget && !m_table.groups[slot.group].fields[slot.field].readOnly) {
      widgets.append(slot.widget);
    }
  }
  return widgets;
}

const BoundField* ConfigRecordBinder::fieldOf(const QWidget* widget) const {
  for (const Slot& slot : m_slots) {
    if (slot.widget == widget) return &m_table.groups[slot.group].fields[slot.field];
  }
  return nullptr;
}

void ConfigRecordBinder::onSelectorChanged(int g, int index) {
  if (m_loading || index < 0 || index == m_selectorIndex[g]) return;
  const Problem problem = checkGroup(g);
  if (!problem.ok()) {
    // Stay on the entry whose form holds the bad value.
    if (QComboBox* selector = m_selectors[g]) {
      const QSignalBlocker block(selector);
      selector->setCurrentIndex(m_selectorIndex[g]);
    }
    emit problemFound(problem.widget, problem.message);
    return;
  }
  storeGroup(g, m_record, true);
  m_selectorIndex[g] = index;
  m_loading = true;
  loadGroup(g);
  m_loading = false;
}

void ConfigRecordBinder::openSubForm(int g) {
  if (m_subForm) {
    m_subForm->raise();
    return;
  }
  const BoundGroup& group = m_table.groups[g];
  const QString opener = QString::fromLatin1(group.editor);
  // The page's own rules on the block come first (they stay even on Cancel).
  emit subFormOpening(opener);
  if (!group.makeSubForm || !m_record || !RecordBytes::fits(m_size, group.offset, group.stride)) return;
  QDialog* dialog = group.makeSubForm(m_root);
  auto* editor = dynamic_cast<IRecordBlockEditor*>(dialog);
  if (!editor) {
    delete dialog;
    return;
  }
  // The dialog edits its own copy; the record changes only when it is accepted.
  editor->loadBlock(m_record + group.offset, group.stride);
  m_subForm = dialog;
  connect(dialog, &QDialog::finished, this, [this, g, dialog, editor, opener](int result) {
    const BoundGroup& block = m_table.groups[g];
    const bool accepted = result == QDialog::Accepted;
    if (accepted && RecordBytes::fits(m_size, block.offset, block.stride))
      editor->storeBlock(m_record + block.offset, block.stride);
    m_subForm = nullptr;
    dialog->deleteLater();
    emit subFormClosed(opener, accepted);
  });
  dialog->open();
}
