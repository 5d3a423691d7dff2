/*
 * Ties the widgets of a form to the bytes of one configuration record, as a RecordTable describes
 * them. load shows the record and notes in each slot what its widget then displays; store checks
 * all groups and then writes the fields whose widgets have changed since. Selector and list groups
 * show one entry at a time, and their edits normally go into the record before another entry is
 * loaded. m_loading keeps the binder's own widget changes from counting as edits. load has to run
 * first, because it decides which slots apply and takes the copy that isDirty compares with.
 */
#include "binding/ConfigRecordBinder.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <functional>

#include "binding/FieldAccess.h"
#include "binding/FieldCaption.h"
#include "binding/RecordBytes.h"
#include "editors/CChannelFlagCombo.h"
#include "framework/DeviceConfigContext.h"
#include "widgets/editors/CCheckGroupWidget.h"
#include "widgets/editors/CMyIpAddrEdit.h"

namespace {
// The translation context of the messages built here; a text listed under another context would
// not be found.
const char* const kContext = "CConfigPageBase";
}

// Finds the widgets by name and connects their signals, but shows nothing until load. A null
// record gets size 0, whatever size was passed. The three vectors sized here run parallel to the
// table's groups, and the lambdas capture a group's index, so the order of the groups must not
// change afterwards.
ConfigRecordBinder::ConfigRecordBinder(const RecordTable& table, QWidget* root, char* record, int size,
                                       QObject* parent)
    : QObject(parent), m_table(table), m_root(root), m_record(record), m_size(record ? size : 0) {
  m_selectorIndex.fill(0, m_table.groups.size());
  m_listCounts.fill(0, m_table.groups.size());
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
      QWidget* named = findNamed(root, group.list.view);
      if (auto* view = qobject_cast<QListWidget*>(named)) {
        m_selectors[g] = view;
        connect(view, &QListWidget::currentRowChanged, this,
                [this, g](int row) { onSelectorChanged(g, row); });
      } else if (auto* table = qobject_cast<QTableWidget*>(named)) {
        m_selectors[g] = table;
        connect(table, &QTableWidget::currentCellChanged, this,
                [this, g](int row) { onSelectorChanged(g, row); });
      }
      if (auto* add = qobject_cast<QAbstractButton*>(findNamed(root, group.list.add)))
        connect(add, &QAbstractButton::clicked, this, [this, g] { addEntry(g); });
      if (auto* remove = qobject_cast<QAbstractButton*>(findNamed(root, group.list.remove)))
        connect(remove, &QAbstractButton::clicked, this, [this, g] { removeEntry(g); });
    }
  }
  // control() knows only the names registered here. A rule whose switch was left out would find no
  // owner and be skipped, as if the form lacked that switch.
  for (const BoundGroup& group : std::as_const(m_table.groups)) {
    for (const EnableRule& rule : group.rules + group.showRules) watchControl(rule.control);
    for (const BoundField& field : group.fields)
      for (const EnableRule& rule : field.rules + field.showRules) watchControl(rule.control);
  }
  watchControl(m_table.formRule.rule.control);
}

// A name is entered once, even when the form has no such widget, so a switch named by several
// rules is connected a single time. While m_loading is set the handler does nothing, because the
// loading code applies the rules itself once the values are in.
void ConfigRecordBinder::watchControl(const char* name) {
  if (!name || m_controls.contains(QByteArray(name))) return;
  QWidget* widget = findNamed(m_root, name);
  m_controls.insert(QByteArray(name), widget);
  const auto changed = [this] {
    if (!m_loading) applyRules();
  };
  // A check box's state change comes before its toggle: the rules are
  // applied before the page's own slots of that signal run.
  if (auto* check = qobject_cast<QCheckBox*>(widget))
    connect(check, &QCheckBox::stateChanged, this, changed);
  else if (auto* button = qobject_cast<QAbstractButton*>(widget))
    connect(button, &QAbstractButton::toggled, this, changed);
  else if (auto* box = qobject_cast<QComboBox*>(widget))
    connect(box, &QComboBox::currentIndexChanged, this, changed);
}

QWidget* ConfigRecordBinder::control(const char* name) const {
  return name ? m_controls.value(QByteArray(name)).data() : nullptr;
}

bool ConfigRecordBinder::switchOn(const QWidget* control) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->isChecked();
  // An OFF/ON combo: the first item is OFF, and no selection shows a stored
  // value that is not OFF.
  if (const auto* box = qobject_cast<const QComboBox*>(control)) return box->currentIndex() != 0;
  // Any other kind of widget counts as switched on.
  return true;
}

// A rule with a function of its own is decided by that function, which also sees the device and
// the record. Otherwise the switch must be in the state the rule names: with whileOn false, an
// unchecked box gives false == false and the rule holds.
bool ConfigRecordBinder::ruleHolds(const EnableRule& rule, const QWidget* owner) const {
  const bool on = switchOn(owner);
  return rule.holds ? rule.holds(DeviceConfigContext::instance(), m_record, m_size, on) : on == rule.whileOn;
}

// Lists the direct children of the page that the form's main switch governs. The switch itself is
// left out, since disabling it would leave no way to turn the form on again, and so are child
// windows such as dialogs. A name kept in kFormNameProperty goes before the object name when the
// spared widgets are looked up.
QVector<QWidget*> ConfigRecordBinder::formRuled() const {
  const FormRule& form = m_table.formRule;
  if (!form.used() || !m_root) return {};
  const QWidget* own = control(form.rule.control);
  QVector<QWidget*> ruled;
  for (QWidget* child : m_root->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child->isWindow() || child == own) continue;
    const QVariant kept = child->property(kFormNameProperty);
    const QString name = kept.isValid() ? kept.toString() : child->objectName();
    if (std::none_of(form.spared.cbegin(), form.spared.cend(),
                     [&](const char* spared) { return name == QLatin1String(spared); }))
      ruled.append(child);
  }
  return ruled;
}

// Gathers the rules of each widget from its field, its group and, for enabling, the form. A widget
// reached in several ways collects the rules of all of them and has to satisfy them all. The form
// rule is left out of the show map, so it can disable a widget but not hide it.
ConfigRecordBinder::RuleMap ConfigRecordBinder::ruleMap(bool show) const {
  RuleMap map;
  for (const Slot& slot : m_slots) {
    if (!slot.widget) continue;
    const BoundGroup& group = m_table.groups[slot.group];
    const BoundField& field = group.fields[slot.field];
    const QVector<EnableRule> rules = show ? field.showRules + group.showRules : field.rules + group.rules;
    if (rules.isEmpty()) continue;
    for (QWidget* widget : fieldWidgets(slot)) map[widget] += rules;
  }
  for (int g = 0; g < m_table.groups.size(); ++g) {
    const QVector<EnableRule>& rules = show ? m_table.groups[g].showRules : m_table.groups[g].rules;
    if (rules.isEmpty()) continue;
    for (const QPointer<QWidget>& widget : ruledWidgets(g))
      if (widget) map[widget] += rules;
  }
  if (!show)
    for (QWidget* child : formRuled()) map[child].append(m_table.formRule.rule);
  return map;
}

// A widget is usable when each of its switches is in the wanted state and is itself usable by its
// own rules. If A follows B and B follows C, turning C off disables A although B is still checked.
// An empty list of rules holds.
bool ConfigRecordBinder::rulesHold(const QVector<EnableRule>& rules, const QWidget* subject,
                                   const RuleMap& map, int depth) const {
  // Deeper than any form's chain of switches: a table whose rules go round.
  constexpr int kMaxRuleDepth = 8;
  // Two switches that rule each other would call back and forth without end. The chain A, B, A and
  // so on stops at depth 9 with false, so both end up disabled.
  if (depth > kMaxRuleDepth) return false;
  for (const EnableRule& rule : rules) {
    QWidget* owner = control(rule.control);
    // A switch never follows its own rule, and one the form lacks rules
    // nothing. A hidden switch still rules by the state its record gives it.
    if (!owner || owner == subject) continue;
    if (!ruleHolds(rule, owner)) return false;
    if (!rulesHold(map.value(owner), owner, map, depth + 1)) return false;
  }
  return true;
}

// Answers for the enabling rules alone: a widget without rules is allowed, and whether its slot
// applies or is locked is not considered. The cast only serves the lookup, as the map's keys are
// not const.
bool ConfigRecordBinder::rulesAllow(const QWidget* widget) const {
  if (!widget) return false;
  const RuleMap map = ruleMap(false);
  return rulesHold(map.value(const_cast<QWidget*>(widget)), widget, map, 0);
}

// The table names one button of a button group, but the stored id belongs to the whole group.
// Enabling or hiding just the named button would leave its siblings behind.
QVector<QWidget*> ConfigRecordBinder::fieldWidgets(const Slot& slot) const {
  if (!slot.widget) return {};
  const BoundField& field = m_table.groups[slot.group].fields[slot.field];
  const auto* button = qobject_cast<const QAbstractButton*>(slot.widget.data());
  if (field.kind != FieldKind::ButtonGroupId || !button || !button->group()) return {slot.widget};
  QVector<QWidget*> buttons;
  for (QAbstractButton* member : button->group()->buttons()) buttons.append(member);
  return buttons;
}

// The list may contain null pointers for names the form lacks, so callers test each one.
QVector<QPointer<QWidget>> ConfigRecordBinder::ruledWidgets(int g) const {
  QVector<QPointer<QWidget>> widgets = groupControls(g);
  for (const char* name : m_table.groups[g].ruled) widgets.append(findNamed(m_root, name));
  return widgets;
}

// Sets the enabled and visible states in two passes: first the widgets bound to fields, then those
// that only a rule names. Enabling follows chains of switches through rulesHold, while showing
// looks at the direct switches alone.
void ConfigRecordBinder::applyRules() {
  const RuleMap rules = ruleMap(false);
  const RuleMap shows = ruleMap(true);
  // A switch that follows no rule but its own is left to its load.
  const auto ownOnly = [this](const QVector<EnableRule>& list, const QWidget* widget) {
    // True for an empty list as well.
    return std::none_of(list.cbegin(), list.cend(),
                        [&](const EnableRule& rule) { return control(rule.control) != widget; });
  };
  const auto shown = [this](const QVector<EnableRule>& list) {
    return std::all_of(list.cbegin(), list.cend(), [this](const EnableRule& rule) {
      const QWidget* owner = control(rule.control);
      return !owner || ruleHolds(rule, owner);
    });
  };
  QSet<QWidget*> bound;
  for (const Slot& slot : std::as_const(m_slots)) {
    const QVector<QWidget*> widgets = fieldWidgets(slot);
    for (QWidget* widget : widgets) bound.insert(widget);
    if (!slot.widget) continue;
    const auto enable = rules.constFind(slot.widget);
    if (enable != rules.cend() && !ownOnly(*enable, slot.widget)) {
      // Rules can only narrow what the load allowed: a field that does not apply or is locked
      // stays disabled even when all its switches are on.
      const bool usable = slot.applies && !slot.locked && rulesHold(*enable, slot.widget, rules, 0);
      for (QWidget* widget : widgets) widget->setEnabled(usable);
    }
    const auto show = shows.constFind(slot.widget);
    if (show != shows.cend()) {
      const bool visible = slot.shownByGates && shown(*show);
      for (QWidget* widget : widgets) widget->setVisible(visible);
    }
  }
  for (auto it = rules.cbegin(); it != rules.cend(); ++it) {
    // Widgets bound to a field were handled above together with their slot's state. The rest have
    // no slot, so the read-only flag is asked directly.
    if (bound.contains(it.key()) || ownOnly(it.value(), it.key())) continue;
    it.key()->setEnabled(!m_readOnly && rulesHold(it.value(), it.key(), rules, 0));
  }
  for (auto it = shows.cbegin(); it != shows.cend(); ++it)
    if (!bound.contains(it.key())) it.key()->setVisible(shown(it.value()));
}

// Connects the change signal of a field's widget to noteEdit. The first cast that matches decides,
// so a class must be tried before any class it derives from. The unique connection lets loadGroup
// call this again for the same widget; Qt supports that for member functions but not for lambdas,
// so noteEdit has to stay a plain member.
void ConfigRecordBinder::watchEdits(QWidget* widget, const BoundField& field) {
  if (!widget) return;
  constexpr auto unique = Qt::UniqueConnection;
  if (auto* flags = qobject_cast<CCheckGroupWidget*>(widget)) {
    for (QAbstractButton* button : flags->findChildren<QAbstractButton*>())
      connect(button, &QAbstractButton::toggled, this, &ConfigRecordBinder::noteEdit, unique);
  } else if (auto* list = qobject_cast<CChannelFlagCombo*>(widget)) {
    connect(list, &CChannelFlagCombo::flagsEdited, this, &ConfigRecordBinder::noteEdit, unique);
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

// The buttons through which a whole group is edited: the editor or opener, or a list's add and
// remove buttons. Other kinds have none and give an empty list.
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

// Turning read-only on locks and disables everything at once. Turning it off only clears the flag;
// the slots' locks are worked out afresh by the next load.
void ConfigRecordBinder::setReadOnly(bool readOnly) {
  m_readOnly = readOnly;
  if (!readOnly) return;
  for (Slot& slot : m_slots) {
    slot.locked = true;
    if (slot.widget) slot.widget->setEnabled(false);
  }
  for (int g = 0; g < m_table.groups.size(); ++g) {
    for (const QPointer<QWidget>& control : ruledWidgets(g))
      if (control) control->setEnabled(false);
  }
  for (QWidget* child : formRuled()) child->setEnabled(false);
}

// Compares the whole state again instead of just setting a flag, so typing a value and then
// putting the old one back makes the form clean again. The signal goes out only when the answer
// changes.
void ConfigRecordBinder::noteEdit() {
  if (m_loading) return;
  const bool dirty = isDirty();
  if (dirty == m_dirty) return;
  m_dirty = dirty;
  emit dirtyChanged(dirty);
}

// The object name is tried first, and the kept form name only when no widget has that object name.
// A null root or name gives null, so optional names in the table can be passed in unchecked.
QWidget* ConfigRecordBinder::findNamed(QWidget* root, const char* name) {
  if (!root || !name) return nullptr;
  const QLatin1String wanted(name);
  if (QWidget* found = root->findChild<QWidget*>(wanted)) return found;
  for (QWidget* candidate : root->findChildren<QWidget*>()) {
    if (candidate->property(kFormNameProperty).toString() == wanted) return candidate;
  }
  return nullptr;
}

// Gives the offset in the record of the entry or block that the group shows now, or -1 when there
// is none. The answer depends on the bound channel, the current selector index and the gate, so it
// is asked anew for each use and not stored.
int ConfigRecordBinder::groupBase(int g) const {
  if (g < 0 || g >= m_table.groups.size()) return -1;
  const BoundGroup& group = m_table.groups[g];
  // A closed group has no bytes to show or write.
  if (!group.gate.holds(DeviceConfigContext::instance(), m_record, m_size)) return -1;
  int entry = 0;
  switch (group.kind) {
    case BoundGroup::Block:
    case BoundGroup::Editor:
    case BoundGroup::SubForm: return blockBase(group, DeviceConfigContext::instance());
    case BoundGroup::ChannelEntry: return entryBase(g, DeviceConfigContext::instance().channel);
    case BoundGroup::SelectorEntry: entry = selectedEntry(g); break;
    case BoundGroup::List:
      entry = m_selectorIndex[g];
      // An empty list has index 0 and count 0, so it ends here and its fields show no entry.
      if (entry >= listCount(g)) return -1;
      break;
  }
  return entryAt(group, entry);
}

// A block without a selector uses row 0. The result is -1 when nothing is selected, the list is
// empty or the form has no such widget, and blockBase then gives the block no place.
int ConfigRecordBinder::rowOf(const char* selector) const {
  if (!selector) return 0;
  // A selector the binder switches: the entry its form shows (the widget
  // has moved on already while a switch is being handled).
  for (int g = 0; g < m_table.groups.size(); ++g) {
    const BoundGroup& owner = m_table.groups[g];
    if ((owner.kind == BoundGroup::SelectorEntry || owner.kind == BoundGroup::List) && owner.selector &&
        qstrcmp(owner.selector, selector) == 0)
      return owner.kind == BoundGroup::List && m_selectorIndex[g] >= listCount(g) ? -1 : m_selectorIndex[g];
  }
  QWidget* widget = findNamed(m_root, selector);
  if (auto* box = qobject_cast<QComboBox*>(widget)) return box->currentIndex();
  if (auto* view = qobject_cast<QListWidget*>(widget)) return view->currentRow();
  if (auto* table = qobject_cast<QTableWidget*>(widget)) return table->currentRow();
  return -1;
}

// A block's place comes from a function over the record, a fixed offset, or a function of the
// selector's row, tried in that order. The first and last are held to the record's size here. A
// fixed offset is returned as it stands, so callers still check that what they touch fits.
int ConfigRecordBinder::blockBase(const BoundGroup& group, const DeviceConfigContext& context) const {
  if (group.placedIn && group.kind == BoundGroup::Block) {
    const int at = group.placedIn(context, m_record, m_size);
    return at >= 0 && at < m_size ? at : -1;
  }
  if (!group.offsetOf) return group.offset;
  const int row = rowOf(group.selector);
  if (row < 0) return -1;
  const int at = group.offsetOf(context, row);
  // An editor's or sub-form's block must fit whole; a block's fields are
  // checked one by one.
  if (at < 0 || at >= m_size ||
      (group.kind != BoundGroup::Block && !RecordBytes::fits(m_size, at, group.stride)))
    return -1;
  return at;
}

// With a table of offsets the entry number is the item's data, not its row: if the third item
// carries 7, the result is 7 and not 2. Without such a table the row is the entry.
int ConfigRecordBinder::selectedEntry(int g) const {
  const BoundGroup& group = m_table.groups[g];
  const int index = m_selectorIndex[g];
  if (group.entryOffsets.isEmpty()) return index;
  // By item data: an empty selector or an item without data has no entry.
  const auto* box = qobject_cast<const QComboBox*>(m_selectors[g]);
  if (!box || index < 0 || index >= box->count()) return -1;
  bool ok = false;
  const int entry = box->itemData(index).toInt(&ok);
  return ok ? entry : -1;
}

// With offset 100 and stride 40, entry 3 starts at 220 and needs the bytes up to 259 in the
// record.
int ConfigRecordBinder::entryAt(const BoundGroup& group, int entry) const {
  // An entry outside the array (the device itself, a channel past the
  // record's count) has no bytes: the group is not shown. Nor has one the
  // record is too short to hold whole.
  if (entry < 0 || entry >= group.count || group.stride <= 0) return -1;
  if (!group.entryOffsets.isEmpty()) {
    const int base = group.entryOffsets.value(entry, -1);
    return base >= 0 && RecordBytes::fits(m_size, base, group.stride) ? base : -1;
  }
  // Worked out in 64 bits, so a large entry number cannot overflow before the range is checked.
  const int64_t base = int64_t(group.offset) + int64_t(entry) * group.stride;
  if (base > INT32_MAX || !RecordBytes::fits(m_size, int(base), group.stride)) return -1;
  return int(base);
}

namespace {
// The binding as it would be on another channel of the bound device.
DeviceConfigContext boundTo(int channel) {
  // A copy, so the shared context keeps its own channel.
  DeviceConfigContext context = DeviceConfigContext::instance();
  context.channel = channel;
  return context;
}
}  // namespace

// Like groupBase, but for a channel other than the bound one. The gate is asked with that channel
// in the context, so a group the other channel does not offer gives -1 there and is not copied to.
int ConfigRecordBinder::entryBase(int g, int channel) const {
  if (g < 0 || g >= m_table.groups.size()) return -1;
  const BoundGroup& group = m_table.groups[g];
  if (!movesWithChannel(group) && group.kind != BoundGroup::ChannelEntry) return -1;
  const DeviceConfigContext context = boundTo(channel);
  if (!group.gate.holds(context, m_record, m_size)) return -1;
  if (group.kind != BoundGroup::ChannelEntry) return blockBase(group, context);
  return entryAt(group, group.entryOf ? group.entryOf(context) : channel);
}

// Copies the shown channel's settings to other channels inside the record. It reads the record and
// not the widgets, so edits still in the form have to be stored first. The result counts the
// channels that at least one group could reach.
int ConfigRecordBinder::copyChannelEntries(const QList<int>& channels) {
  QList<int> reached;
  for (int g = 0; g < m_table.groups.size(); ++g) {
    const BoundGroup& group = m_table.groups[g];
    const int from = groupBase(g);
    if ((group.kind != BoundGroup::ChannelEntry && !movesWithChannel(group)) || from < 0) continue;
    for (int channel : channels) {
      const int to = entryBase(g, channel);
      if (to < 0) continue;
      // Noted before the test for the same place, so the source channel counts as reached when it
      // is in the list, though nothing is copied onto itself.
      if (!reached.contains(channel)) reached.append(channel);
      if (to == from) continue;
      if (group.kind == BoundGroup::Editor || group.kind == BoundGroup::SubForm) {
        // A block edited whole goes over whole.
        if (m_table.writes(to, group.stride, m_size))
          std::memmove(m_record + to, m_record + from, size_t(group.stride));
        continue;
      }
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

// The width or height in pixels against which a geometry field is converted. It is 0 for other
// fields and when the picture is missing; checkGroup refuses an edited geometry field in that
// case.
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
    // Some records keep two counts that belong together: 16 and 8 give 24 channels.
    if (field.countAt2 >= 0) count += RecordBytes::readInt(m_record, m_size, field.countAt2, 4, true);
    return int(std::clamp<int64_t>(count, 0, FieldAccess::kMaxChannelFlags));
  }
  // A device that reports no channels gets the full number of flags instead of an empty list.
  const int channels = DeviceConfigContext::instance().channelCount();
  return channels > 0 ? channels : FieldAccess::kMaxChannelFlags;
}

// Starts afresh: each field's widget is shown and enabled as the record and gates say. reload
// keeps the states the page has set since, except where the record's own answer has changed.
void ConfigRecordBinder::load() {
  m_keepStates = false;
  loadAll();
}

void ConfigRecordBinder::reload() {
  m_keepStates = true;
  loadAll();
  m_keepStates = false;
}

// Groups load in table order. A block that takes its row from a selector reads the index set here,
// so the selector's group has to stand before it in the table.
void ConfigRecordBinder::loadAll() {
  m_loading = true;
  for (int g = 0; g < m_table.groups.size(); ++g) {
    const BoundGroup::Kind kind = m_table.groups[g].kind;
    if (kind == BoundGroup::SelectorEntry) {
      const auto* selector = qobject_cast<const QComboBox*>(m_selectors[g]);
      m_selectorIndex[g] = selector ? std::max(0, selector->currentIndex()) : 0;
    }
    if (kind == BoundGroup::List) {
      compactList(g);
      // The entry shown before stays shown while the list still has it.
      m_selectorIndex[g] = std::clamp(m_selectorIndex[g], 0, std::max(0, listCount(g) - 1));
      fillList(g);
    }
    loadGroup(g);
  }
  // Taken after the lists were compacted, so closing their gaps does not count as an edit.
  m_loaded = QByteArray(m_record, m_size);
  applyRules();
  m_loading = false;
  // Reset without emitting dirtyChanged.
  m_dirty = false;
}

// Shows the group's current entry. An editor receives its block of bytes whole; other groups are
// filled field by field. When the group has no base, each value is invalid and its slot stops
// applying, which keeps checkGroup and storeGroup away from it.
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
    // The items come first, so that the value set further down has an item to select.
    FieldAccess::fillItems(field, slot.widget, m_record, m_size);
    const QVariant value =
        base >= 0 ? FieldAccess::read(field, m_record, m_size, base, extentOf(field)) : QVariant();
    // Read before the slot's state is overwritten below; a reload compares the two to see whether
    // the record changed what is usable.
    const bool wasUsable = slot.applies && !slot.locked;
    slot.applies = base >= 0 && value.isValid() && field.gate.holds(context, m_record, m_size);
    slot.locked =
        m_readOnly || field.readOnly || !m_table.writes(base + field.offset, field.byteWidth(), m_size);
    const bool shown =
        group.gate.holds(context, m_record, m_size) && field.gate.holds(context, m_record, m_size);
    const bool usable = slot.applies && !slot.locked;
    // A reload leaves what the page's own rules made of the widget unless
    // the record itself changed what applies.
    if (!m_keepStates || shown != slot.shownByGates) slot.widget->setVisible(shown);
    if (!m_keepStates || usable != wasUsable) slot.widget->setEnabled(usable);
    slot.shownByGates = shown;
    if (value.isValid()) FieldAccess::setWidgetValue(field, slot.widget, value, channelsToShow(field));
    // Setting the flags may have made new buttons, which are connected now; those already
    // connected are left alone.
    if (field.kind == FieldKind::ChannelFlags) watchEdits(slot.widget, field);
    // Read back from the widget and not taken from the record. If a spin box limited to 0..10
    // shows 10 for a stored 12, shown is 10, the field counts as untouched and the record keeps
    // its 12.
    slot.shown = FieldAccess::widgetValue(field, slot.widget);
    // A live field counts as running only while its widget could show the stored value exactly.
    // storeGroup then writes it without an edit, and isDirty leaves it out.
    slot.running = field.live && slot.applies && slot.shown == value;
  }
}

namespace {
// The framework's own refusal of a field without a message of its page:
// the field by its caption, and the range the device takes when there is one.
QString invalidValue(const BoundField& field, const QWidget* widget) {
  const QString caption = FieldCaption::of(widget);
  // A limit at either end of the 64-bit range means that side is open, and printing it would show
  // a meaningless number.
  if (!FieldAccess::hasRange(field) || field.minimum == INT64_MIN || field.maximum == INT64_MAX)
    return QCoreApplication::translate(kContext, "Invalid value: %1").arg(caption);
  return QCoreApplication::translate(kContext, "Invalid value: %1 (%2-%3)")
      .arg(caption)
      .arg(field.minimum)
      .arg(field.maximum);
}

// A text typed where it cannot be read back is a secret: it is never cut,
// whether or not the page's table says so.
bool hidesTyping(const QWidget* widget) {
  const auto* edit = qobject_cast<const QLineEdit*>(widget);
  return edit && edit->echoMode() != QLineEdit::Normal;
}

BoundField wholeTextOf(const BoundField& field) {
  return field.kind == FieldKind::Text ? field.refusingLonger() : field;
}
}  // namespace

// Returns the first field of the group that cannot be stored. Untouched fields are passed over
// unless the table asks for a check every time: with a range of 1..10, a 0 that came from the
// device does not block saving, but a typed 0 is refused.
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
    if (!now.isValid() || (field.geometry() && extentOf(field) <= 0))
      return {QString::fromLatin1(field.widget), invalidValue(field, slot.widget)};
    if (!FieldAccess::inRange(hidesTyping(slot.widget) ? wholeTextOf(field) : field, now)) {
      // With a range of 1..10, a 12 takes the message for values above the maximum if the table
      // has one, and a 0 takes the general range message.
      const bool above = now.toLongLong() > field.maximum;
      const char* message = above && field.aboveMessage ? field.aboveMessage : field.rangeMessage;
      return {QString::fromLatin1(field.widget),
              message ? QCoreApplication::translate(kContext, message) : invalidValue(field, slot.widget)};
    }
  }
  return {};
}

// Writes the group's edits into the given buffer, which is the record itself or the copy isDirty
// works on, while the offsets always come from the real record. Sub-forms are skipped because
// their dialogs write their block themselves. Values are not checked here, so a caller that writes
// into the record runs checkGroup first.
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
    // isDirty asks without live fields, so a running clock does not make the form look edited.
    if (slot.running && !withLive) continue;
    QVariant now = FieldAccess::widgetValue(field, slot.widget);
    // An unedited field leaves its bytes alone, which keeps stored values that the widget could
    // not show exactly.
    if (now == slot.shown && !slot.running) continue;
    if (!now.isValid() && FieldAccess::hasRange(field)) now = QVariant::fromValue<qint64>(0);
    FieldAccess::write(field, now, record, m_size, base, extentOf(field));
  }
}

// All groups are checked before any is written, so a refused value leaves the record as it was.
ConfigRecordBinder::Problem ConfigRecordBinder::store() {
  for (int g = 0; g < m_table.groups.size(); ++g) {
    const Problem problem = checkGroup(g);
    if (!problem.ok()) return problem;
  }
  for (int g = 0; g < m_table.groups.size(); ++g) storeGroup(g, m_record, true);
  // An entry emptied in the form leaves no hole in a list without a count.
  for (int g = 0; g < m_table.groups.size(); ++g) {
    // Lists with a count word keep their order and their blank entries, since the count says which
    // slots are in use. A read-only form has written nothing, so it has no gap to close.
    if (m_table.groups[g].kind != BoundGroup::List || m_table.groups[g].countAt >= 0 || m_readOnly) continue;
    compactList(g);
    m_selectorIndex[g] = std::clamp(m_selectorIndex[g], 0, std::max(0, listCount(g) - 1));
    // Refilling the list and its fields changes widgets, and without this flag each change would
    // be taken for an edit.
    m_loading = true;
    fillList(g);
    loadGroup(g);
    applyRules();
    m_loading = false;
  }
  return {};
}

// Asks whether saving now would change the record from what was loaded. As long as the record
// still equals the loaded copy, only the form's edits need comparing. Once edits were stored, for
// instance by switching entries, the form is written into a full copy and that copy is compared.
// Without a matching loaded copy, any record counts as dirty.
bool ConfigRecordBinder::isDirty() const {
  if (!m_record || m_loaded.size() != m_size) return m_record != nullptr;
  // The record as loaded: only the edited fields' bytes need a look (a
  // record of megabytes is not copied per keystroke).
  if (std::memcmp(m_record, m_loaded.constData(), size_t(m_size)) == 0) return formDiffers();
  // A running clock is no edit: live fields stay out of the comparison.
  QByteArray copy(m_record, m_size);
  for (int g = 0; g < m_table.groups.size(); ++g) storeGroup(g, copy.data(), false);
  // An earlier store may have put a running value into the record. Its bytes are set back to the
  // loaded ones in the copy, so it does not count as a difference.
  for (const Slot& slot : m_slots) {
    const BoundField& field = m_table.groups[slot.group].fields[slot.field];
    const int at = groupBase(slot.group) + field.offset;
    if (slot.running && groupBase(slot.group) >= 0 && RecordBytes::fits(m_size, at, field.byteWidth()))
      std::memcpy(copy.data() + at, m_loaded.constData() + at, size_t(field.byteWidth()));
  }
  return copy != m_loaded;
}

// Works on a scratch buffer kept between calls. Only the bytes just copied in by differs are
// meaningful and the rest are left over from earlier calls, so a write must stay within the range
// given to differs.
bool ConfigRecordBinder::formDiffers() const {
  if (m_scratch.size() != size_t(m_size)) m_scratch.assign(size_t(m_size), 0);
  char* scratch = m_scratch.data();
  // Writes bytes [at, at + width) into the scratch as the form would, and
  // compares them with the record as loaded.
  const auto differs = [&](int at, int width, const std::function<void()>& write) {
    if (at < 0 || !RecordBytes::fits(m_size, at, width)) return false;
    // The field's bytes start out as the record's, which equal the loaded ones here, so any
    // difference found afterwards comes from the form.
    std::memcpy(scratch + at, m_record + at, size_t(width));
    write();
    return std::memcmp(scratch + at, m_loaded.constData() + at, size_t(width)) != 0;
  };
  for (int g = 0; g < m_table.groups.size(); ++g) {
    const BoundGroup& group = m_table.groups[g];
    const int base = groupBase(g);
    if (base < 0 || group.kind == BoundGroup::SubForm) continue;
    if (group.kind == BoundGroup::Editor) {
      const auto* editor = dynamic_cast<const IRecordBlockEditor*>(
          m_root ? m_root->findChild<QWidget*>(QLatin1String(group.editor)) : nullptr);
      if (!editor || m_readOnly || !m_table.writes(base, group.stride, m_size)) continue;
      if (differs(base, group.stride, [&] { editor->storeBlock(scratch + base, group.stride); })) return true;
      continue;
    }
  }
  for (const Slot& slot : m_slots) {
    // These tests match those of storeGroup without live fields. A change to one belongs in the
    // other too, or the dirty state and the saved bytes would disagree.
    if (!slot.applies || !slot.widget || slot.locked || slot.running) continue;
    const BoundField& field = m_table.groups[slot.group].fields[slot.field];
    QVariant now = FieldAccess::widgetValue(field, slot.widget);
    if (now == slot.shown) continue;
    if (!now.isValid() && FieldAccess::hasRange(field)) now = QVariant::fromValue<qint64>(0);
    const int base = groupBase(slot.group);
    if (differs(base + field.offset, field.byteWidth(),
                [&] { FieldAccess::write(field, now, scratch, m_size, base, extentOf(field)); }))
      return true;
  }
  return false;
}

// Goes by the record and the locks, not by the rules: a field that a switch has disabled for now
// is still listed.
QVector<QWidget*> ConfigRecordBinder::writableWidgets() const {
  QVector<QWidget*> widgets;
  for (const Slot& slot : m_slots) {
    if (slot.applies && slot.widget && !slot.locked) { widgets.append(slot.widget); }
  }
  return widgets;
}

// The pointer leads into the binder's own table, so it must not outlive the binder. It is null for
// a widget no field binds; if several fields share a widget, the first one is returned.
const BoundField* ConfigRecordBinder::fieldOf(const QWidget* widget) const {
  for (const Slot& slot : m_slots) {
    if (slot.widget == widget) return &m_table.groups[slot.group].fields[slot.field];
  }
  return nullptr;
}

// Leaves one entry for another. While the old entry is checked and stored, m_selectorIndex still
// names it, because groupBase finds the bytes through that index; setting it earlier would write
// the old form into the new entry. An index below 0, as from a cleared selector, is ignored and
// the shown entry stays.
void ConfigRecordBinder::onSelectorChanged(int g, int index) {
  if (m_loading || index < 0 || index == m_selectorIndex[g]) return;
  const BoundGroup& group = m_table.groups[g];
  // The blocks that move with this selector's row go along with the entry.
  QVector<int> moving;
  // For example, a block whose offset depends on the row of this same selector has to be stored
  // for the old row and loaded for the new one.
  for (int t = 0; t < m_table.groups.size(); ++t) {
    const BoundGroup& block = m_table.groups[t];
    if (t != g && block.offsetOf && block.selector && qstrcmp(block.selector, group.selector) == 0)
      moving.append(t);
  }
  if (group.dropsEditOnSwitch) {
    // The entry left shows the record's value again when it comes back.
    const int left = groupBase(g);
    if (left >= 0 && RecordBytes::fits(m_size, left, group.stride) && m_loaded.size() == m_size)
      std::memcpy(m_record + left, m_loaded.constData() + left, size_t(group.stride));
  } else {
    // The group and its moving blocks are all checked before one of them is stored, so a refusal
    // leaves the record unchanged.
    for (int t : QVector<int>{g} + moving) {
      const Problem problem = checkGroup(t);
      if (!problem.ok()) {
        // Stay on the entry whose form holds the bad value.
        showSelectorIndex(g, m_selectorIndex[g]);
        emit problemFound(problem.widget, problem.message);
        return;
      }
    }
    storeGroup(g, m_record, true);
    for (int t : moving) storeGroup(t, m_record, true);
  }
  // From here on groupBase gives the new entry's bytes, so the loads below show the new entry.
  m_selectorIndex[g] = index;
  m_loading = true;
  // The entry left may have a new name to show in its row.
  if (group.kind == BoundGroup::List) fillList(g);
  loadGroup(g);
  for (int t : moving) loadGroup(t);
  applyRules();
  m_loading = false;
  // Signals during the load were ignored, so the dirty state is worked out once at the end.
  noteEdit();
}

void ConfigRecordBinder::showSelectorIndex(int g, int index) {
  QWidget* selector = m_selectors[g];
  if (!selector) return;
  // The selector goes back silently, so nothing connected to it takes the return for a new choice.
  const QSignalBlocker block(selector);
  if (auto* box = qobject_cast<QComboBox*>(selector)) box->setCurrentIndex(index);
  if (auto* view = qobject_cast<QListWidget*>(selector)) view->setCurrentRow(index);
  if (auto* table = qobject_cast<QTableWidget*>(selector)) table->setCurrentCell(index, 0);
}

// A slot is empty when all its bytes are 0. There is no bounds check, so callers keep to the slots
// that listRoom counts.
bool ConfigRecordBinder::slotEmpty(const BoundGroup& group, int slot) const {
  const char* entry = m_record + group.offset + slot * group.stride;
  return std::all_of(entry, entry + group.stride, [](char byte) { return byte == 0; });
}

// The number of whole entries that both the table and the record allow. With a count of 20, offset
// 100, stride 30 and a record of 400 bytes, (400 - 100) / 30 gives 10.
int ConfigRecordBinder::listRoom(int g) const {
  const BoundGroup& group = m_table.groups[g];
  if (group.stride <= 0 || group.offset < 0 || group.offset > m_size) return 0;
  return std::min(group.count, (m_size - group.offset) / group.stride);
}

// Closes the gaps of a list that has no count word, keeping the order. Slots holding A, nothing,
// B, nothing become A, B and two zeroed slots, with a count of 2. Lists with a count word are left
// untouched.
void ConfigRecordBinder::compactList(int g) {
  const BoundGroup& group = m_table.groups[g];
  if (group.countAt >= 0 || !m_record) return;
  const int room = listRoom(g);
  int kept = 0;
  for (int slot = 0; slot < room; ++slot) {
    if (slotEmpty(group, slot)) continue;
    if (slot != kept)
      std::memcpy(m_record + group.offset + kept * group.stride,
                  m_record + group.offset + slot * group.stride, size_t(group.stride));
    ++kept;
  }
  // Entries that moved up leave their old bytes behind. Unless they are cleared, B would still
  // stand in its former slot and appear twice.
  if (kept < room)
    std::memset(m_record + group.offset + kept * group.stride, 0, size_t(room - kept) * size_t(group.stride));
  m_listCounts[g] = kept;
}

// A list without a count word keeps its number in m_listCounts. Counting the filled slots anew
// would lose an entry just added, since that is still all zeros.
int ConfigRecordBinder::listCount(int g) const {
  const BoundGroup& group = m_table.groups[g];
  const int room = listRoom(g);
  // Without a count word: the filled slots, and an entry just added.
  if (group.countAt < 0) return std::clamp(m_listCounts[g], 0, room);
  // The device's count is held to the capacity and to the entries the record has room for.
  const int64_t stored = RecordBytes::readInt(m_record, m_size, group.countAt, 4, true);
  return int(std::clamp<int64_t>(stored, 0, room));
}

void ConfigRecordBinder::setListCount(int g, int count) {
  const BoundGroup& group = m_table.groups[g];
  if (group.countAt >= 0) {
    RecordBytes::writeInt(m_record, m_size, group.countAt, 4, count);
  } else {
    m_listCounts[g] = count;
  }
}

// Builds the rows from the record and not from the form, so an edited name appears only after its
// entry was stored. The row text comes from the first field that holds a text, a host or an
// address. In a list view a row reads like "3 Lobby", or just "3" when the text is empty.
void ConfigRecordBinder::fillList(int g) {
  QWidget* selector = m_selectors[g];
  auto* view = qobject_cast<QListWidget*>(selector);
  auto* table = qobject_cast<QTableWidget*>(selector);
  if (!view && !table) return;
  const BoundGroup& group = m_table.groups[g];
  const BoundField* name = nullptr;
  for (const BoundField& field : group.fields) {
    if (field.kind == FieldKind::Text || field.kind == FieldKind::HostText || field.kind == FieldKind::Ipv4) {
      name = &field;
      break;
    }
  }
  // Clearing and refilling moves the current row, and onSelectorChanged must not take that for a
  // switch of entry.
  const QSignalBlocker block(selector);
  const int count = listCount(g);
  auto textOf = [&](int i) {
    return name ? FieldAccess::read(*name, m_record, m_size, group.offset + i * group.stride).toString()
                : QString();
  };
  if (table) {
    // The number in a check column, the text beside it.
    table->clearContents();
    table->setColumnCount(std::max(2, table->columnCount()));
    table->setRowCount(count);
    for (int i = 0; i < count; ++i) {
      auto* number = new QTableWidgetItem(QString::number(i + 1));
      number->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      number->setCheckState(Qt::Unchecked);
      table->setItem(i, 0, number);
      auto* text = new QTableWidgetItem(textOf(i));
      text->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      table->setItem(i, 1, text);
    }
    // The shown index may lie past the end after entries were removed, so it is held to the last
    // row.
    if (count > 0) table->setCurrentCell(std::min(m_selectorIndex[g], count - 1), 0);
    return;
  }
  view->clear();
  for (int i = 0; i < count; ++i) {
    QString label = QString::number(i + 1);
    const QString text = textOf(i);
    if (!text.isEmpty()) label += QLatin1Char(' ') + text;
    view->addItem(label);
  }
  if (count > 0) view->setCurrentRow(std::min(m_selectorIndex[g], count - 1));
}

// Adds an empty entry at the end of the list and shows it. The entry shown so far is checked and
// stored first, since its edits would be lost once the form loads the new one.
void ConfigRecordBinder::addEntry(int g) {
  if (m_readOnly) return;
  const BoundGroup& group = m_table.groups[g];
  const Problem problem = checkGroup(g);
  if (!problem.ok()) {
    emit problemFound(problem.widget, problem.message);
    return;
  }
  const int count = listCount(g);
  // Refused when the table's capacity is reached, when the record has no bytes left for one more
  // entry, or when the count word lies outside the record and the new count could not be kept.
  if (count >= group.count || !RecordBytes::fits(m_size, group.offset + count * group.stride, group.stride) ||
      (group.countAt >= 0 && !RecordBytes::fits(m_size, group.countAt, 4))) {
    const char* full = group.list.fullMessage ? group.list.fullMessage : "The list is full";
    emit problemFound(QString::fromLatin1(group.list.view), QCoreApplication::translate(kContext, full));
    return;
  }
  storeGroup(g, m_record, true);
  // Slots past the count may still hold old bytes, which would otherwise appear in the new entry.
  std::memset(m_record + group.offset + count * group.stride, 0, size_t(group.stride));
  setListCount(g, count + 1);
  m_selectorIndex[g] = count;
  m_loading = true;
  fillList(g);
  loadGroup(g);
  applyRules();
  m_loading = false;
  noteEdit();
}

// The rows come in ascending order. A plain list view has no check column and gives none, so
// removeEntry falls back to the shown entry.
QList<int> ConfigRecordBinder::checkedRows(int g) const {
  QList<int> rows;
  if (auto* table = qobject_cast<QTableWidget*>(m_selectors[g])) {
    for (int row = 0; row < table->rowCount(); ++row) {
      const QTableWidgetItem* item = table->item(row, 0);
      if (item && item->checkState() == Qt::Checked) rows.append(row);
    }
  }
  return rows;
}

// Removes the checked rows, or the shown entry when none is checked. If the shown entry is among
// them its form is not checked, so a bad value there cannot block its removal.
void ConfigRecordBinder::removeEntry(int g) {
  if (m_readOnly) return;
  const BoundGroup& group = m_table.groups[g];
  int count = listCount(g);
  const int index = m_selectorIndex[g];
  QList<int> rows = checkedRows(g);
  if (rows.isEmpty() && index >= 0 && index < count) rows.append(index);
  if (count <= 0 || rows.isEmpty()) return;
  if (!rows.contains(index)) {
    // The shown entry stays: its edits stay with it, checked like a switch's.
    const Problem problem = checkGroup(g);
    if (!problem.ok()) {
      emit problemFound(problem.widget, problem.message);
      return;
    }
    storeGroup(g, m_record, true);
  }
  // The last rows first, so the earlier ones stay where they are; the
  // entries after each move up and the last slot is left zeroed.
  std::sort(rows.begin(), rows.end(), std::greater<int>());
  // Take five entries with 3 shown and rows 1 and 4 checked. Row 4 goes first and nothing needs to
  // move; then row 1 goes and two entries move up, leaving three. One removed row lay before the
  // shown entry, so the shown index becomes 3 - 1 = 2, which is the same entry.
  int shownMoves = 0;
  for (int row : rows) {
    if (row < 0 || row >= count) continue;
    char* entry = m_record + group.offset + row * group.stride;
    std::memmove(entry, entry + group.stride, size_t(count - 1 - row) * size_t(group.stride));
    std::memset(m_record + group.offset + (count - 1) * group.stride, 0, size_t(group.stride));
    --count;
    if (row < index) ++shownMoves;
  }
  setListCount(g, count);
  // When the shown entry itself was removed, the one that took its place is shown, or the new last
  // one. An emptied list gets index 0, for which groupBase finds no entry.
  m_selectorIndex[g] = std::max(0, std::min(index - shownMoves, count - 1));
  m_loading = true;
  fillList(g);
  loadGroup(g);
  applyRules();
  m_loading = false;
  noteEdit();
}

// Opens the dialog that edits the group's block, one at a time for the whole binder: while one is
// open, another request just raises it.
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
  // The block as it lies now (it may move with the channel or a row).
  const int at = groupBase(g);
  if (!group.makeSubForm || !m_record || at < 0 || !RecordBytes::fits(m_size, at, group.stride)) return;
  QDialog* dialog = group.makeSubForm(m_root);
  auto* editor = dynamic_cast<IRecordBlockEditor*>(dialog);
  // A dialog that cannot take a block of bytes is of no use here. It was never shown, so it can be
  // deleted at once.
  if (!editor) {
    delete dialog;
    return;
  }
  // The dialog edits its own copy; the record changes only when it is accepted.
  editor->loadBlock(m_record + at, group.stride);
  m_subForm = dialog;
  // The offset is captured at opening, so the result goes back to the block the dialog was loaded
  // from, even if the channel or row has changed by then.
  connect(dialog, &QDialog::finished, this, [this, g, at, dialog, editor, opener](int result) {
    const BoundGroup& block = m_table.groups[g];
    const bool accepted = result == QDialog::Accepted;
    if (accepted && RecordBytes::fits(m_size, at, block.stride))
      editor->storeBlock(m_record + at, block.stride);
    m_subForm = nullptr;
    // Deleted later because this runs inside the dialog's own signal. m_subForm is already
    // cleared, so a slot of subFormClosed may open the next dialog.
    dialog->deleteLater();
    emit subFormClosed(opener, accepted);
    if (accepted) noteEdit();
  });
  // Returns at once; whatever depends on the result happens in the handler above.
  dialog->open();
}
