// The one description a configuration page gives of its record: which widget
// (by object name) shows which bytes, how they convert, which range a value
// must keep and when the field applies. ConfigRecordBinder moves values
// between the record and the form from it; pages keep only the rules a table
// cannot say.
//
// Offsets are bytes from the start of the field's group (a block at a fixed
// page offset, or one entry of an array); a field that does not fit the
// record is never read or written.
#pragma once

#include <QVector>
#include <cstdint>

class QDialog;
class QString;
class QWidget;
struct DeviceConfigContext;

enum class FieldKind {
  Flag,  // a checkable button on one bit of a 1-, 2- or 4-byte word
  Int8,  // signed and unsigned integers, little-endian
  Int16,
  Int32,
  UInt8,
  UInt16,
  UInt32,
  Text,  // bounded UTF-8 text, never cut inside a character
  Ipv4,  // network-order word shown as dotted text
  // A text field naming a host: a dotted address must be one (four octets
  // 0..255), any other text is kept as typed; either must fit the field
  // with its terminator.
  HostText,
  // Combo boxes (these three kinds): a stored value no item offers selects
  // none, so the form never shows a setting the device does not hold; an
  // unchanged save keeps the stored bytes, a pick writes the item's value.
  ComboIndex,  // a combo box whose index is the stored value
  ComboData,   // a combo box whose item data is the stored value
  // A combo box whose item's name is the stored text (bounded UTF-8 with its
  // terminator, as Text): items listed in the record carry the name as
  // stored, whatever they show (a combo's own items store their item data,
  // else their text); a listed name too long for the field is never offered
  // (one that fills it is, where the field may be filled without a
  // terminator: fullWidth).
  ComboText,
  Switch,        // OFF/ON button or OFF/ON combo: 0 is OFF, anything else ON, saved as 1
  ChannelFlags,  // CCheckGroupWidget: one byte per channel
  DateTime,      // six 32-bit words: year, month, day, hour, minute, second
  Date,          // three 32-bit words: year, month, day
  Time,          // three 32-bit words: hour, minute, second
  // Exclusive buttons of one QButtonGroup (the bound widget is one of them):
  // the checked button's id is the stored integer; a value no button has
  // checks none and is kept until one is chosen.
  ButtonGroupId,
  // An answer the device keeps only as its eight-character password hash:
  // the field is never filled from the record (it shows empty); typed text
  // replaces the whole field by its hash followed by zeros, an empty field
  // leaves the stored bytes as they are.
  HashedAnswer,
};

// The picture a geometry field is measured on: the stored value is in units
// of 1/8192 of the picture widget's width (X) or height (Y), the form shows
// pixels. Record to form rounds to the nearest pixel; form to record
// truncates toward zero, as the drawing labels store their points. A picture
// of no size converts nothing: the field is disabled and a save that changed
// it is refused.
enum class PictureAxis { None, X, Y };

// Combo items the record lists itself (language or standard names a device
// offers): an int32 count and names in fixed-width fields. The combo is
// refilled on every load, before its value is shown. Its value is stored as
// the index, the item data (valueOf) or the name itself (ComboText).
struct RecordItemList {
  int countAt = -1;  // absolute offset of the count; -1: the combo keeps its own items
  int firstAt = 0;   // absolute offset of the first name
  int stride = 0;    // bytes of one name field
  int capacity = 0;  // names the record has room for: a larger count is cut to it
  // The item data of a name, or -1 to leave the name out; null: every name
  // is an item without data (stored by index). ComboText: only its -1 counts.
  int (*valueOf)(const QString& name) = nullptr;
  // Translation context of the shown names (the stored name is the source
  // text); null: shown as stored.
  const char* context = nullptr;
  // The text a listed name is shown as (an empty text: shown as the
  // context says); the item keeps the stored name, which a pick stores.
  QString (*shownAs)(const QString& name) = nullptr;

  bool used() const { return countAt >= 0 && stride > 0 && capacity > 0; }
};

// When a field applies. A field whose gate fails is hidden and never written.
struct FieldGate {
  enum Kind {
    Always,
    Capability,      // capability byte `index` of the bound device is set
    RecordByte,      // byte `index` of the record (absolute offset) is non-zero
    DeviceType,      // the bound device's type equals `index`
    AnalogChannel,   // a channel below the analog count is bound
    DigitalChannel,  // a digital channel is bound
    WholeDevice,     // the device itself (channel -1) is bound, or a camera
    RecordWord,      // the int32 at record offset `index` is above 0
    // Byte `index` + the bound channel of the record is non-zero: a per-channel
    // switch array. The device itself and channels past the record are closed.
    ChannelByte,
    Custom,  // `custom` says so
  };
  Kind kind = Always;
  int index = 0;
  bool inverted = false;  // applies when the condition does NOT hold
  bool (*custom)(const DeviceConfigContext&, const char* record, int size) = nullptr;

  bool holds(const DeviceConfigContext& context, const char* record, int size) const;
};

// A rule that keeps a row usable only while a switch of the same form (a
// check box, a radio button, or an OFF/ON combo, whose first item is OFF and
// whose empty selection stands for a stored value other than OFF) is on - or
// off, for a switch that hands a setting to the device (DHCP). A switch that
// its own rules hold unusable lets nothing it rules be used, so rules chain
// (Enable, then DHCP). The binder applies a page's rules on every load,
// reload after a save, entry switch and toggle of a switch: a page states
// them once. As a show rule (shownWhile) the same rule shows and hides its
// rows instead; show rules do not chain.
struct EnableRule {
  const char* control = nullptr;  // the switch, by object (or form) name
  bool whileOn = true;            // usable while on (false: while off)
  // A rule the record has a say in (a mode the device reports, a grid it
  // may lack): the row is usable while holds says so of the record as
  // loaded and the switch's state; whileOn is then not used.
  bool (*holds)(const DeviceConfigContext& context, const char* record, int size, bool on) = nullptr;
};

// A switch that rules the whole form: every direct child widget of the page
// (bound fields and the rest alike, windows aside) follows the rule, but
// the switch itself and the widgets `spared` names (by form or object
// name). A widget inside a frame or group box follows its frame.
struct FormRule {
  EnableRule rule;
  QVector<const char*> spared;
  bool used() const { return rule.control != nullptr; }
};

struct BoundField {
  const char* widget = nullptr;  // object name under the page
  int offset = 0;
  FieldKind kind = FieldKind::Int32;
  // Bytes: of the text field, of the flag array (at most 128), of the word
  // behind a combo, switch or flag (1, 2 or 4).
  int width = 4;
  int bit = 0;  // Flag: the bit within the word
  // Range of the shown value, checked when the field was changed (or on
  // every save with alwaysChecked); the messages are the page's own texts,
  // translated in the page base's context (aboveMessage null: rangeMessage
  // for both ends). A number field whose text is no number counts as 0.
  int64_t minimum = INT64_MIN;
  int64_t maximum = INT64_MAX;
  const char* rangeMessage = nullptr;
  const char* aboveMessage = nullptr;
  bool alwaysChecked = false;
  // ChannelFlags: the record's int32 words (absolute offsets, -1: none) whose
  // sum is the number of toggles shown; without them the bound device's
  // channel count.
  int countAt = -1;
  int countAt2 = -1;
  // Record value <-> shown value; null is the identity.
  int64_t (*toForm)(int64_t) = nullptr;
  int64_t (*toRecord)(int64_t) = nullptr;
  FieldGate gate;
  bool readOnly = false;  // shown, never written
  // A running value (a clock): always written as the form shows it, since
  // the loaded value is stale by then, and never counted as an edit; the
  // round trip compares it within a tolerance.
  bool live = false;
  bool fullWidthText = false;  // Text, ComboText: may fill its field without a terminator
  // Text, full width: a shorter text ends in one terminator and the bytes
  // after it stay as the record had them, instead of being zeroed.
  bool keepTail = false;
  // A combo: a stored value no item offers shows the first item instead of
  // none, where the page's own rule says so (the bytes still stay unless
  // the operator picks one).
  bool firstWhenUnlisted = false;
  // Text: a text longer than the field takes (with its terminator unless
  // full width) is refused, never cut: a name or password cut short would
  // be one the operator never typed. Accounts and secrets always refuse
  // (account, secret, and any text bound to an edit that hides what is
  // typed); other texts are cut at a character boundary unless they ask.
  bool wholeText = false;
  // The rules this field follows besides its group's and the form's (all
  // must hold), and those that show it besides its gates.
  QVector<EnableRule> rules;
  QVector<EnableRule> showRules;
  RecordItemList items;           // ComboIndex, ComboData, ComboText: items listed in the record
  const char* picture = nullptr;  // geometry: the picture widget (object name)
  PictureAxis axis = PictureAxis::None;

  // Builders for readable tables.
  static BoundField integer(const char* widget, int offset, FieldKind kind);
  static BoundField text(const char* widget, int offset, int width);
  // A user or account name, and a password, key or answer: texts refused,
  // never cut, when longer than their field.
  static BoundField account(const char* widget, int offset, int width);
  static BoundField secret(const char* widget, int offset, int width);
  static BoundField ipv4(const char* widget, int offset);
  static BoundField hostText(const char* widget, int offset, int width);
  static BoundField combo(const char* widget, int offset, bool byData = false, int width = 4);
  static BoundField comboText(const char* widget, int offset, int width);
  static BoundField onOff(const char* widget, int offset, int width = 4);
  static BoundField flag(const char* widget, int offset, int bit, int width = 4);
  static BoundField channelFlags(const char* widget, int offset, int width);
  static BoundField dateTime(const char* widget, int offset);
  static BoundField date(const char* widget, int offset);
  static BoundField time(const char* widget, int offset);
  static BoundField hashedAnswer(const char* widget, int offset, int width);
  BoundField range(int64_t low, int64_t high, const char* message, const char* above = nullptr) const;
  BoundField checkedOnEverySave() const;
  BoundField countedBy(int offset, int offset2 = -1) const;
  BoundField converted(int64_t (*form)(int64_t), int64_t (*record)(int64_t)) const;
  BoundField gated(FieldGate g) const;
  BoundField readOnlyField() const;
  BoundField liveField() const;
  BoundField fullWidth() const;
  BoundField fullWidthKeepingTail() const;
  BoundField refusingLonger() const;
  BoundField firstItemWhenUnlisted() const;
  // Usable only while the switch control is on (enabledWhileOff: off;
  // enabledWhen: while holds says so).
  BoundField enabledWhile(const char* control) const;
  BoundField enabledWhileOff(const char* control) const;
  BoundField enabledWhen(const char* control,
                         bool (*holds)(const DeviceConfigContext&, const char*, int, bool)) const;
  // Shown only while the switch control is on (and its gates hold).
  BoundField shownWhile(const char* control) const;
  BoundField listedIn(const RecordItemList& list) const;
  // An integer field holding a picture position or extent along axis.
  BoundField onPicture(const char* pictureWidget, PictureAxis along) const;
  bool geometry() const { return picture && axis != PictureAxis::None; }
  // Bytes the field occupies in its group.
  int byteWidth() const;
};

// Something that edits a whole block of the record by itself (a schedule
// editor, a sub-form): the binder hands it the block's bytes.
class IRecordBlockEditor {
 public:
  virtual ~IRecordBlockEditor() = default;
  virtual void loadBlock(const char* block, int size) = 0;
  // Writes the editor's state into the block (bytes it does not edit stay).
  virtual void storeBlock(char* block, int size) const = 0;
};

// The widgets of a list edited by add and delete.
struct ListControls {
  // A QListWidget: one row per entry, its number and its first text or
  // address field; or a QTableWidget: the number in a check column, the
  // text beside it. Its current row is the entry the form shows.
  const char* view = nullptr;
  const char* add = nullptr;  // appends a zeroed entry and shows it
  // Deletes the checked rows of a table view, else the shown entry; the
  // entries after them move up.
  const char* remove = nullptr;
  const char* fullMessage = nullptr;  // the page's text when add finds the list full
};

struct BoundGroup {
  enum Kind {
    Block,          // one block at `offset`
    ChannelEntry,   // entry `entryOf(context)` (default: the bound channel) of an array
    SelectorEntry,  // entry chosen by the index of the combo box `selector`; the form is stored on switch
    Editor,         // the block at `offset` goes to the IRecordBlockEditor widget `editor`
    // The button `editor` opens a dialog (makeSubForm, an IRecordBlockEditor)
    // on a copy of the block at `offset`: OK writes it back, Cancel leaves
    // the record as it was.
    SubForm,
    // Entries counted by the int32 at `countAt` (held to 0..count, the
    // capacity), chosen in the list view of `list` and edited by its add and
    // delete buttons; delete moves the later entries up and zeroes the last.
    // Without a count word (countAt -1) the entries are the slots holding
    // any non-zero byte, kept from slot 0 on: a load and a save move them
    // up in their order, and the emptied slots are zeroed.
    List,
  };
  Kind kind = Block;
  int offset = 0;
  int stride = 0;  // entry bytes (ChannelEntry, SelectorEntry); block bytes (Editor, SubForm)
  int count = 1;   // entries in the array; indexes outside it disable the group
  const char* selector = nullptr;
  const char* editor = nullptr;  // Editor: the editor widget; SubForm: the button that opens it
  int (*entryOf)(const DeviceConfigContext&) = nullptr;
  QDialog* (*makeSubForm)(QWidget* parent) = nullptr;
  int countAt = -1;  // List: absolute offset of the entry count; -1: none
  ListControls list;
  // Block, Editor, SubForm: where the block starts, for the bound channel
  // and the row `selector` shows (a combo box, or a list's view; 0 without
  // one) instead of `offset`; below 0: no block. A block that moves with a
  // list's row is stored when the row is left and loaded for the next.
  int (*offsetOf)(const DeviceConfigContext& context, int row) = nullptr;
  // Block: where the block starts as the record itself says (an entry its
  // own header bytes choose), read from the record as loaded; below 0: no
  // block. Taken before offsetOf.
  int (*placedIn)(const DeviceConfigContext& context, const char* record, int size) = nullptr;
  // SelectorEntry: a switch drops the unsaved edit of the entry left (and of
  // the blocks moving with its row), so switching back shows it as the
  // record holds it (default: the form is stored into the entry left).
  bool dropsEditOnSwitch = false;
  // SelectorEntry chosen by item data (entriesByItemData): the entry is the
  // integer data of the selector's current item, and entry k starts at
  // entryOffsets[k] (-1: entry k has none; the group then shows nothing and
  // writes nothing, as for an item without data or an empty selector).
  // Entries of different records parts sit anywhere: several such groups on
  // one selector give each part of an entry its own bytes.
  QVector<int> entryOffsets;
  QVector<BoundField> fields;
  // When the whole group applies; a closed group is hidden and never written.
  FieldGate gate;
  // Rules every field of the group follows (a rule's own switch excepted),
  // and with them its editor, opener, add and delete buttons and the
  // widgets of `ruled`; show rules show and hide them.
  QVector<EnableRule> rules;
  QVector<EnableRule> showRules;
  // Widgets that are no bound field (a test button, a list, a second radio
  // button) and follow the group's rules.
  QVector<const char*> ruled;

  // Entry functions for channelEntries: the bound channel among the digital
  // ones (the channel less the analog count); -1 for an analog channel or
  // the device itself, which have no entry.
  static int digitalEntry(const DeviceConfigContext& context);

  BoundGroup gated(FieldGate g) const;
  // The block moves: at(context, row) gives its start (see offsetOf).
  BoundGroup movingWith(int (*at)(const DeviceConfigContext& context, int row),
                        const char* rowSelector = nullptr) const;
  BoundGroup droppingEditOnSwitch() const;
  // The group follows the switch control: usable while it is on
  // (enabledWhileOff: off); alsoRuling adds widgets that follow as well.
  BoundGroup enabledWhile(const char* control) const;
  BoundGroup enabledWhileOff(const char* control) const;
  BoundGroup enabledWhen(const char* control,
                         bool (*holds)(const DeviceConfigContext&, const char*, int, bool)) const;
  BoundGroup shownWhile(const char* control) const;
  BoundGroup alsoRuling(QVector<const char*> widgets) const;
  // Widgets no field binds (labels, buttons), as a group of their own that
  // gets its rules: no bytes are read or written for it.
  static BoundGroup widgets(QVector<const char*> names);
  // The block's start comes from the record (see placedIn).
  BoundGroup placedBy(int (*at)(const DeviceConfigContext& context, const char* record, int size)) const;
  static BoundGroup block(int offset, QVector<BoundField> fields);
  static BoundGroup channelEntries(int offset, int stride, int count, QVector<BoundField> fields,
                                   int (*entryOf)(const DeviceConfigContext&) = nullptr);
  static BoundGroup selectorEntries(const char* selector, int offset, int stride, int count,
                                    QVector<BoundField> fields);
  // Entries chosen by the selector item's data; entry k's stride bytes at
  // offsets[k] (see entryOffsets).
  static BoundGroup entriesByItemData(const char* selector, QVector<int> offsets, int stride,
                                      QVector<BoundField> fields);
  static BoundGroup editorBlock(const char* editor, int offset, int size);
  static BoundGroup subForm(const char* opener, int offset, int size, QDialog* (*make)(QWidget* parent));
  static BoundGroup entryList(const ListControls& controls, int countAt, int offset, int stride, int capacity,
                              QVector<BoundField> fields);
};

// A page's record: its configuration type, its exact size, whether it is
// read per channel, and where its fields sit.
struct RecordTable {
  int type = -1;
  int size = 0;
  bool perChannel = false;
  // The record holds every channel's entry: it is read once for the whole
  // device (channel -1) and saved whole for it, the form showing and changing
  // only the bound channel's entries, so the other channels' bytes go back
  // as they were read. Without it the record is read and saved for the bound
  // channel.
  bool readWhole = false;
  QVector<BoundGroup> groups;
  // A switch over every direct child of the page (see FormRule).
  FormRule formRule;
  // The least number of fields the generic round-trip test must see
  // changed on this page (fields a profile hides do not count).
  int minimumChanged = 1;
  // A record whose write differs from its read: the save sends only the
  // bytes [writeOffset, writeOffset + writeSize) (writeSize 0: to the end)
  // as type writeType (-1: the read's type). Fields outside those bytes are
  // shown read-only, and the round trip compares only what was sent.
  int writeType = -1;
  int writeOffset = 0;
  int writeSize = 0;

  // The channel the record is read and saved for: -1 (the whole device)
  // for a record read whole, else the bound one.
  int readChannel(const DeviceConfigContext& context) const;
  // Bytes a save of a record of recordSize bytes sends from writeOffset (0
  // when the range lies outside the record).
  int savedSize(int recordSize) const;
  // The bytes [offset, offset + width) are among those a save sends.
  bool writes(int offset, int width, int recordSize) const;
};
