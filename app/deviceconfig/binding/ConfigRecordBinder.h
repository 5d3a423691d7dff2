// Binds a page's record buffer to its form through the page's RecordTable.
//
// load() shows the record and remembers, per field, what the form showed;
// store() writes only the fields whose form value differs from that, after
// checking their ranges, so bytes the page does not bind - and bound values
// the operator left alone, even ones the form cannot show exactly - survive
// a save unchanged. Gated-off fields are hidden, read-only ones disabled;
// neither is written, nor is a field outside the bytes a save sends. Fields
// and widgets under a switch (a row's, a group's or the whole form's)
// follow the table's enable and show rules after every load, entry switch
// and toggle of the switch. Entry
// arrays chosen by a selector (a combo box, or a list's view) store the form
// into the entry being left and load the new one on every switch; a list's
// add and delete change the record at once. A sub-form works on a copy of
// its block and writes it back only when accepted. Every edit of a bound
// widget, a switch, an add, a delete or an accepted sub-form re-checks the
// dirty state and says when it changed.
//
// The buffer belongs to the page and outlives the binder. GUI thread only.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>
#include <vector>

#include "binding/RecordTable.h"

class QComboBox;
class QWidget;
struct DeviceConfigContext;

class ConfigRecordBinder : public QObject {
  Q_OBJECT

 public:
  struct Problem {
    QString widget;   // object name of the offending field (empty: none)
    QString message;  // translated text for the operator
    bool ok() const { return widget.isEmpty() && message.isEmpty(); }
  };

  // The property that keeps a widget's form name when a style renames it
  // (buttons all named "WhiteToolButton"); tables may use either name.
  static constexpr const char* kFormNameProperty = "formName";

  ConfigRecordBinder(const RecordTable& table, QWidget* root, char* record, int size,
                     QObject* parent = nullptr);
  // The widget under root with that object name, else with that form name.
  static QWidget* findNamed(QWidget* root, const char* name);

  const RecordTable& table() const { return m_table; }
  // Record -> form; the record becomes the reference for isDirty.
  void load();
  // Record -> form after a successful save of this form, as load() does,
  // except that which widgets are shown and usable changes only where the
  // record's gates now say otherwise than at the last load: the page's own
  // rules on its widgets stay as the operator saw them (the table's enable
  // rules apply as on every load).
  void reload();
  // Form -> record for changed fields; on a problem nothing is written.
  Problem store();
  // The form differs from the last load (or a selector switch stored changes).
  bool isDirty() const;
  // The page changed the record or the form by itself (an editor of its
  // own): the dirty state is checked again.
  void noteEdit();
  // Every field, editor, sub-form and list read-only (a record only shown):
  // nothing is ever written; switching entries still shows them. Locks at
  // once; unlocking takes effect at the next load.
  void setReadOnly(bool readOnly);
  bool readOnly() const { return m_readOnly; }
  // The record as last loaded.
  const QByteArray& lastLoaded() const { return m_loaded; }
  // Applies the table's enable and show rules to the form as it stands
  // (done by the binder itself on every load, entry switch and toggle of a
  // switch; a page that set a switch with its signals blocked calls it).
  void applyRules();
  // The table's rules let widget be used now (true for one no rule names).
  bool rulesAllow(const QWidget* widget) const;
  // The widgets of every bound field that is shown and writable now.
  QVector<QWidget*> writableWidgets() const;
  const BoundField* fieldOf(const QWidget* widget) const;
  // Where group g's fields start in the record now (the entry a channel or
  // selector chooses), or -1 when the group has no bytes now.
  int groupBase(int g) const;
  // Where channel-entry group g's entry for channel starts, or -1 when the
  // channel has none (closed for it, outside the array or the record).
  int entryBase(int g, int channel) const;
  // Copies the writable bound fields of the bound channel's entries into
  // the entries of channels (a record that holds every channel's entry);
  // the number of those channels that have an entry.
  int copyChannelEntries(const QList<int>& channels);
  // The sub-form open now, or null.
  QDialog* subForm() const { return m_subForm; }

 signals:
  // A selector switch found a value out of range; the selector went back.
  void problemFound(const QString& widget, const QString& message);
  // The button opener was clicked: its sub-form opens on the block as it is
  // after this signal's slots ran.
  void subFormOpening(const QString& opener);
  // The sub-form closed; accepted: its block is in the record now.
  void subFormClosed(const QString& opener, bool accepted);
  // The form came to differ from the last load, or to match it again; a
  // load makes it clean without this signal (the page says so).
  void dirtyChanged(bool dirty);

 private:
  struct Slot {
    int group = 0;
    int field = 0;
    QPointer<QWidget> widget;
    QVariant shown;  // what the form showed after the last load
    bool applies = false;
    // A live field whose widget shows the record's value: sent as shown on
    // every save. One the widget had to clamp (a device's garbage clock) is
    // written only when edited, like any other field.
    bool running = false;
    bool locked = false;        // read-only, or outside the bytes a save sends
    bool shownByGates = false;  // the gates showed the widget at the last load
  };

  // Every widget a rule governs, with the rules it follows.
  using RuleMap = QHash<QWidget*, QVector<EnableRule>>;
  // Watches a switch the table's rules name: a toggle applies the rules.
  void watchControl(const char* name);
  QWidget* control(const char* name) const;
  static bool switchOn(const QWidget* control);
  bool ruleHolds(const EnableRule& rule, const QWidget* owner) const;
  // Every rule holds for subject (a rule of subject's own switch excepted),
  // and so do the rules of each rule's switch.
  bool rulesHold(const QVector<EnableRule>& rules, const QWidget* subject, const RuleMap& map,
                 int depth) const;
  // Each widget's enable rules (its field's, its group's, the form's for a
  // direct child of the page), or its show rules.
  RuleMap ruleMap(bool show) const;
  // The direct children of the page the form rule governs.
  QVector<QWidget*> formRuled() const;
  // The widgets a field's state is shown on (every button of a button group).
  QVector<QWidget*> fieldWidgets(const Slot& slot) const;
  // A group's controls and ruled widgets, which follow its rules.
  QVector<QPointer<QWidget>> ruledWidgets(int group) const;
  // Connects the widget's change signals (a channel group's buttons too,
  // made on demand by a load) to noteEdit, once each.
  void watchEdits(QWidget* widget, const BoundField& field);
  int entryAt(const BoundGroup& group, int entry) const;
  // The entry a selector group shows: its selector's index, or the current
  // item's data for entries chosen by item data (-1: none).
  int selectedEntry(int g) const;
  // A block's start on the binding context (offsetOf, else its offset), -1: none.
  int blockBase(const BoundGroup& group, const DeviceConfigContext& context) const;
  // The row a named selector shows (0 for none, -1 for none chosen).
  int rowOf(const char* selector) const;
  static bool movesWithChannel(const BoundGroup& group) {
    return group.offsetOf && !group.selector &&
           (group.kind == BoundGroup::Block || group.kind == BoundGroup::Editor ||
            group.kind == BoundGroup::SubForm);
  }
  void loadAll();
  void loadGroup(int group);
  Problem checkGroup(int group) const;
  // withLive: live fields too (a save); without them for the dirty check.
  void storeGroup(int group, char* record, bool withLive) const;
  void openSubForm(int group);
  void onSelectorChanged(int group, int index);
  // The selector of group shows index without telling anyone.
  void showSelectorIndex(int group, int index);
  // List groups: entries held to the capacity and the record; the view's rows.
  int listCount(int group) const;
  void setListCount(int group, int count);
  int listRoom(int group) const;
  bool slotEmpty(const BoundGroup& group, int slot) const;
  // A list without a count word: its filled slots moved up from slot 0.
  void compactList(int group);
  // The rows checked in a table view's check column.
  QList<int> checkedRows(int group) const;
  void fillList(int group);
  void addEntry(int group);
  void removeEntry(int group);
  int channelsToShow(const BoundField& field) const;
  // The record is as loaded: does writing the form change any of its bytes?
  bool formDiffers() const;
  // Pixels of a geometry field's picture along its axis (0: none, no size).
  int extentOf(const BoundField& field) const;

  RecordTable m_table;
  QWidget* m_root;
  char* m_record;
  int m_size;
  QByteArray m_loaded;
  QVector<Slot> m_slots;
  QVector<int> m_selectorIndex;                     // per group: the entry the form shows
  QVector<int> m_listCounts;                        // per list without a count word: its entries
  mutable std::vector<char> m_scratch;              // the dirty check's writes, field by field
  QVector<QPointer<QWidget>> m_selectors;           // combo boxes, or list views
  QHash<QByteArray, QPointer<QWidget>> m_controls;  // the rules' switches by name
  QPointer<QDialog> m_subForm;
  bool m_loading = false;
  bool m_keepStates = false;  // a reload: shown and usable change only with the gates
  bool m_dirty = false;       // as last said by dirtyChanged
  bool m_readOnly = false;
  // The widgets that edit a group besides its fields: an editor, a
  // sub-form's opener, a list's add and delete buttons.
  QVector<QPointer<QWidget>> groupControls(int group) const;
};
