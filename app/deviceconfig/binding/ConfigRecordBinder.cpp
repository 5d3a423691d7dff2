#include "binding/ConfigRecordBinder.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "binding/FieldAccess.h"
#include "binding/RecordBytes.h"
#include "framework/DeviceConfigContext.h"
#include "widgets/editors/CCheckGroupWidget.h"
#include "widgets/editors/CMyIpAddrEdit.h"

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
      watchEdits(slot.widget, group.fields[f]);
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
    if (group.kind == BoundGroup::List && root) {
      auto* view = qobject_cast<QListWidget*>(findNamed(root, group.list.view));
      m_selectors[g] = view;
      if (view) {
        connect(view, &QListWidget::currentRowChanged, this,
                [this, g](int row) { onSelectorChanged(g, row); });
      }
      if (auto* add = qobject_cast<QAbstractButton*>(findNamed(root, group.list.add)))
        connect(add, &QAbstractButton::clicked, this, [this, g] { addEntry(g); });
      if (auto* remove = qobject_cast<QAbstractButton*>(findNamed(root, group.list.remove)))
        connect(remove, &QAbstractButton::clicked, this, [this, g] { removeEntry(g); });
    }
  }
}

void ConfigRecordBinder::watchEdits(QWidget* widget, const BoundField& field) {
  if (!widget) return;
  constexpr auto unique = Qt::UniqueConnection;
  if (auto* flags = qobject_cast<CCheckGroupWidget*>(widget)) {
    for (QAbstractButton* button : flags->findChildren<QAbstractButton*>())
      connect(button, &QAbstractButton::toggled, this, &ConfigRecordBinder::noteEdit, unique);
  } else if (auto* ip = qobject_cast<CMyIpAddrEdit*>(widget)) {
    connect(ip, &CMyIpAddrEdit::textchanged, this, &ConfigRecordBinder::noteEdit, unique);
  } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
    connect(box, &QComboBox::currentIndexChanged, this, &ConfigRecordBinder::noteEdit, unique);
  } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
    connect(spin, &QSpinBox::valueChanged, this, &ConfigRecordBinder::noteEdit, unique);
  } else if (auto* slider = qobject_cast<QAbstractSlider*>(widget)) {
    connect(slider, &QAbstractSlider::valueChanged, this, &ConfigRecordBinder::noteEdit, unique);
  } else if (auto* edit = qobject_cast<QDateTimeEdit*>(widget)) {
    connect(edit, &QDateTimeEdit::dateTimeChanged, this, &ConfigRecordBinder::noteEdit, unique);
  } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    connect(line, &QLineEdit::textChanged, this, &ConfigRecordBinder::noteEdit, unique);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    // A button of a group: any of its buttons may change the stored id.
    if (field.kind == FieldKind::ButtonGroupId && button->group())
      connect(button->group(), &QButtonGroup::idToggled, this, &ConfigRecordBinder::noteEdit, unique);
    else
      connect(button, &QAbstractButton::toggled, this, &ConfigRecordBinder::noteEdit, unique);
  }
}

QVector<QPointer<QWidget>> ConfigRecordBinder::groupControls(int g) const {
  const BoundGroup& group = m_table.groups[g];
  QVector<QPointer<QWidget>> controls;
  switch (group.kind) {
    case BoundGroup::Editor:
    case BoundGroup::SubForm: controls.append(findNamed(m_root, group.editor)); break;
    case BoundGroup::List:
      controls.append(findNamed(m_root, group.list.add));
      controls.append(findNamed(m_root, group.list.remove));
      break;
    default: break;
  }
  return controls;
}

void ConfigRecordBinder::setReadOnly(bool readOnly) {
  m_readOnly = readOnly;
  if (!readOnly) return;
  for (Slot& slot : m_slots) {
    slot.locked = true;
    if (slot.widget) slot.widget->setEnabled(false);
  }
  for (int g = 0; g < m_table.groups.size(); ++g) {
    for (const QPointer<QWidget>& control : groupControls(g))
      if (control) control->setEnabled(false);
  }
}

void ConfigRecordBinder::noteEdit() {
  if (m_loading) return;
  const bool dirty = isDirty();
  if (dirty == m_dirty) return;
  m_dirty = dirty;
  emit dirtyChanged(dirty);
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
  // A closed group has no bytes to show or write.
  if (!group.gate.holds(DeviceConfigContext::instance(), m_record, m_size)) return -1;
  int entry = 0;
  switch (group.kind) {
    case BoundGroup::Block:
    case BoundGroup::Editor:
    case BoundGroup::SubForm: return group.offset;
    case BoundGroup::ChannelEntry: return entryBase(g, DeviceConfigContext::instance().channel);
    case BoundGroup::SelectorEntry: entry = m_selectorIndex[g]; break;
    case BoundGroup::List:
      entry = m_selectorIndex[g];
      if (entry >= listCount(g)) return -1;
      break;
  }
  return entryAt(group, entry);
}

int ConfigRecordBinder::entryAt(const BoundGroup& group, int entry) const {
  // An entry outside the array (the device itself, a channel past the
  // record's count) has no bytes: the group is not shown. Nor has one the
  // record is too short to hold whole.
  if (entry < 0 || entry >= group.count || group.stride <= 0) return -1;
  const int64_t base = int64_t(group.offset) + int64_t(entry) * group.stride;
  if (base > INT32_MAX || !RecordBytes::fits(m_size, int(base), group.stride)) return -1;
  return int(base);
}

namespace {
// The binding as it would be on another channel of the bound device.
DeviceConfigContext boundTo(int channel) {
  DeviceConfigContext context = DeviceConfigContext::instance();
  context.channel = channel;
  return context;
}
}  // namespace

int ConfigRecordBinder::entryBase(int g, int channel) const {
  if (g < 0 || g >= m_table.groups.size()) return -1;
  const BoundGroup& group = m_table.groups[g];
  if (group.kind != BoundGroup::ChannelEntry) return -1;
  const DeviceConfigContext context = boundTo(channel);
  if (!group.gate.holds(context, m_record, m_size)) return -1;
  return entryAt(group, group.entryOf ? group.entryOf(context) : channel);
}

int ConfigRecordBinder::copyChannelEntries(const QList<int>& channels) {
  QList<int> reached;
  for (int g = 0; g < m_table.groups.size(); ++g) {
    const BoundGroup& group = m_table.groups[g];
    const int from = groupBase(g);
    if (group.kind != BoundGroup::ChannelEntry || from < 0) continue;
    for (int channel : channels) {
      const int to = entryBase(g, channel);
      if (to < 0) continue;
      if (!reached.contains(channel)) reached.append(channel);
      if (to == from) continue;
      // The settings the form edits, not the entry's own state (read-only
      // fields, bytes no field binds), and only where they apply on both
      // channels.
      const DeviceConfigContext target = boundTo(channel);
      for (const BoundField& field : group.fields) {
        const int width = field.byteWidth();
        if (field.readOnly || !field.gate.holds(DeviceConfigContext::instance(), m_record, m_size) ||
            !field.gate.holds(target, m_record, m_size) ||
            !m_table.writes(to + field.offset, width, m_size) ||
            !RecordBytes::fits(m_size, from + field.offset, width) ||
            !RecordBytes::fits(m_size, to + field.offset, width))
          continue;
        std::memcpy(m_record + to + field.offset, m_record + from + field.offset, size_t(width));
      }
    }
  }
  return int(reached.size());
}

int ConfigRecordBinder::extentOf(const BoundField& field) const {
  if (!field.geometry()) return 0;
  const QWidget* picture = findNamed(m_root, field.picture);
  if (!picture) return 0;
  return field.axis == PictureAxis::X ? picture->width() : picture->height();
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
    const BoundGroup::Kind kind = m_table.groups[g].kind;
    if (kind == BoundGroup::SelectorEntry) {
      const auto* selector = qobject_cast<const QComboBox*>(m_selectors[g]);
      m_selectorIndex[g] = selector ? std::max(0, selector->currentIndex()) : 0;
    }
    if (kind == BoundGroup::List) {
      // The entry shown before stays shown while the list still has it.
      m_selectorIndex[g] = std::clamp(m_selectorIndex[g], 0, std::max(0, listCount(g) - 1));
      fillList(g);
    }
    loadGroup(g);
  }
  m_loaded = QByteArray(m_record, m_size);
  m_loading = false;
  m_dirty = false;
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
    if (m_readOnly) {
      for (const QPointer<QWidget>& control : groupControls(g))
        if (control) control->setEnabled(false);
    }
    return;
  }
  for (Slot& slot : m_slots) {
    if (slot.group != g || !slot.widget) continue;
    const BoundField& field = group.fields[slot.field];
    FieldAccess::fillItems(field, slot.widget, m_record, m_size);
    const QVariant value =
        base >= 0 ? FieldAccess::read(field, m_record, m_size, base, extentOf(field)) : QVariant();
    slot.applies = base >= 0 && value.isValid() && field.gate.holds(context, m_record, m_size);
    slot.locked =
        m_readOnly || field.readOnly || !m_table.writes(base + field.offset, field.byteWidth(), m_size);
    slot.widget->setVisible(group.gate.holds(context, m_record, m_size) &&
                            field.gate.holds(context, m_record, m_size));
    slot.widget->setEnabled(slot.applies && !slot.locked);
    if (value.isValid()) FieldAccess::setWidgetValue(field, slot.widget, value, channelsToShow(field));
    if (field.kind == FieldKind::ChannelFlags) watchEdits(slot.widget, field);
    slot.shown = FieldAccess::widgetValue(field, slot.widget);
    slot.running = field.live && slot.applies && slot.shown == value;
  }
}

ConfigRecordBinder::Problem ConfigRecordBinder::checkGroup(int g) const {
  const BoundGroup& group = m_table.groups[g];
  for (const Slot& slot : m_slots) {
    if (slot.group != g || !slot.applies || !slot.widget) continue;
    const BoundField& field = group.fields[slot.field];
    if (slot.locked) continue;
    QVariant now = FieldAccess::widgetValue(field, slot.widget);
    if (now == slot.shown && !field.alwaysChecked) continue;
    // A number field holding no number counts as 0 where a range says what is allowed.
    if (!now.isValid() && FieldAccess::hasRange(field)) now = QVariant::fromValue<qint64>(0);
    // A geometry field cannot be converted on a picture that lost its size.
    if (!now.isValid() || (field.geometry() && extentOf(field) <= 0)) {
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
  if (m_readOnly && group.kind == BoundGroup::Editor) return;
  if (group.kind == BoundGroup::Editor) {
    const auto* editor = dynamic_cast<const IRecordBlockEditor*>(
        m_root ? m_root->findChild<QWidget*>(QLatin1String(group.editor)) : nullptr);
    if (editor && RecordBytes::fits(m_size, base, group.stride) && m_table.writes(base, group.stride, m_size))
      editor->storeBlock(record + base, group.stride);
    return;
  }
  for (const Slot& slot : m_slots) {
    if (slot.group != g || !slot.applies || !slot.widget) continue;
    const BoundField& field = group.fields[slot.field];
    if (slot.locked) continue;
    if (slot.running && !withLive) continue;
    QVariant now = FieldAccess::widgetValue(field, slot.widget);
    if (now == slot.shown && !slot.running) continue;
    if (!now.isValid() && FieldAccess::hasRange(field)) now = QVariant::fromValue<qint64>(0);
    FieldAccess::write(field, now, record, m_size, base, extentOf(field));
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
    if (slot.applies && slot.widget && !slot.locked) { widgets.append(slot.widget); }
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
    showSelectorIndex(g, m_selectorIndex[g]);
    emit problemFound(problem.widget, problem.message);
    return;
  }
  storeGroup(g, m_record, true);
  m_selectorIndex[g] = index;
  m_loading = true;
  // The entry left may have a new name to show in its row.
  if (m_table.groups[g].kind == BoundGroup::List) fillList(g);
  loadGroup(g);
  m_loading = false;
  noteEdit();
}

void ConfigRecordBinder::showSelectorIndex(int g, int index) {
  QWidget* selector = m_selectors[g];
  if (!selector) return;
  const QSignalBlocker block(selector);
  if (auto* box = qobject_cast<QComboBox*>(selector)) box->setCurrentIndex(index);
  if (auto* view = qobject_cast<QListWidget*>(selector)) view->setCurrentRow(index);
}

int ConfigRecordBinder::listCount(int g) const {
  const BoundGroup& group = m_table.groups[g];
  if (group.stride <= 0 || group.offset < 0 || group.offset > m_size) return 0;
  // The device's count is held to the capacity and to the entries the record has room for.
  const int64_t stored = RecordBytes::readInt(m_record, m_size, group.countAt, 4, true);
  const int room = (m_size - group.offset) / group.stride;
  return int(std::clamp<int64_t>(stored, 0, std::min(group.count, room)));
}

void ConfigRecordBinder::fillList(int g) {
  auto* view = qobject_cast<QListWidget*>(m_selectors[g]);
  if (!view) return;
  const BoundGroup& group = m_table.groups[g];
  const BoundField* name = nullptr;
  for (const BoundField& field : group.fields) {
    if (field.kind == FieldKind::Text) {
      name = &field;
      break;
    }
  }
  const QSignalBlocker block(view);
  view->clear();
  const int count = listCount(g);
  for (int i = 0; i < count; ++i) {
    QString label = QString::number(i + 1);
    const QString text =
        name ? FieldAccess::read(*name, m_record, m_size, group.offset + i * group.stride).toString()
             : QString();
    if (!text.isEmpty()) label += QLatin1Char(' ') + text;
    view->addItem(label);
  }
  if (count > 0) view->setCurrentRow(std::min(m_selectorIndex[g], count - 1));
}

void ConfigRecordBinder::addEntry(int g) {
  if (m_readOnly) return;
  const BoundGroup& group = m_table.groups[g];
  const Problem problem = checkGroup(g);
  if (!problem.ok()) {
    emit problemFound(problem.widget, problem.message);
    return;
  }
  const int count = listCount(g);
  if (count >= group.count || !RecordBytes::fits(m_size, group.offset + count * group.stride, group.stride) ||
      !RecordBytes::fits(m_size, group.countAt, 4)) {
    const char* full = group.list.fullMessage ? group.list.fullMessage : "The list is full";
    emit problemFound(QString::fromLatin1(group.list.view), QCoreApplication::translate(kContext, full));
    return;
  }
  storeGroup(g, m_record, true);
  std::memset(m_record + group.offset + count * group.stride, 0, size_t(group.stride));
  RecordBytes::writeInt(m_record, m_size, group.countAt, 4, count + 1);
  m_selectorIndex[g] = count;
  m_loading = true;
  fillList(g);
  loadGroup(g);
  m_loading = false;
  noteEdit();
}

void ConfigRecordBinder::removeEntry(int g) {
  if (m_readOnly) return;
  const BoundGroup& group = m_table.groups[g];
  const int count = listCount(g);
  const int index = m_selectorIndex[g];
  if (count <= 0 || index < 0 || index >= count) return;
  // The entries after the deleted one move up; the last slot is left zeroed.
  char* entry = m_record + group.offset + index * group.stride;
  std::memmove(entry, entry + group.stride, size_t(count - 1 - index) * size_t(group.stride));
  std::memset(m_record + group.offset + (count - 1) * group.stride, 0, size_t(group.stride));
  RecordBytes::writeInt(m_record, m_size, group.countAt, 4, count - 1);
  m_selectorIndex[g] = std::max(0, std::min(index, count - 2));
  m_loading = true;
  fillList(g);
  loadGroup(g);
  m_loading = false;
  noteEdit();
}

void ConfigRecordBinder::openSubForm(int g) {
  if (m_readOnly) return;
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
    if (accepted) noteEdit();
  });
  dialog->open();
}
