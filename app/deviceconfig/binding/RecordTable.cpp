/*
 * Evaluates field gates and builds the value objects a record table is made of. Static builders
 * start a field or group from its defaults; the const modifiers return a changed copy, so calls
 * chain and a shared base stays as it was, while a discarded result loses the change. Most
 * modifiers overwrite their member, but the rule modifiers append. Widget names and messages are
 * held as bare pointers, so they must outlive the table, as string literals do. At the table
 * level, savedSize and writes settle which bytes of a record a save sends.
 */
#include "binding/RecordTable.h"

#include <algorithm>

#include "binding/RecordBytes.h"
#include "framework/DeviceConfigContext.h"

// Conditions that look into the record come out false when the record is null or the index lies
// outside it. The inversion is applied last and covers that case too: byte 40 of a 32-byte record
// closes a plain RecordByte gate but opens an inverted one.
bool FieldGate::holds(const DeviceConfigContext& context, const char* record, int size) const {
  bool result = true;
  switch (kind) {
    case Always: result = true; break;
    case Capability: result = context.capability(index); break;
    case RecordByte: result = record && index >= 0 && index < size && record[index] != 0; break;
    case DeviceType: result = context.deviceType == index; break;
    case AnalogChannel: result = context.analogChannel(); break;
    case DigitalChannel: result = context.channelSelected() && context.digitalChannel(); break;
    // A camera passes even with a channel bound, so this is not simply the opposite of a selected
    // channel.
    case WholeDevice: result = !context.channelSelected() || context.isCamera(); break;
    // readInt gives 0 for a null record or a word that does not fit, which fails the test without
    // a check here.
    case RecordWord: result = RecordBytes::readInt(record, size, index, 4, true) > 0; break;
    case ChannelByte: {
      // Added in 64 bits, so a large index plus the channel cannot overflow before it is compared
      // with size.
      const int64_t at = int64_t(index) + context.channel;
      result = record && index >= 0 && context.channel >= 0 && at < size && record[at] != 0;
      break;
    }
    // A Custom gate without a function counts as not holding.
    case Custom: result = custom && custom(context, record, size); break;
  }
  return inverted ? !result : result;
}

namespace {

// A copy of field with one member set: the builders below chain on it.
template <typename Member, typename Value>
BoundField with(BoundField field, Member BoundField::*member, Value value) {
  field.*member = value;
  return field;
}

}  // namespace

// The starting point of the other field builders. Width stays at its default of 4, which byteWidth
// ignores for plain integers but uses for kinds such as ButtonGroupId.
BoundField BoundField::integer(const char* widget, int offset, FieldKind kind) {
  BoundField f;
  f.widget = widget;
  f.offset = offset;
  f.kind = kind;
  return f;
}

// Neither fullWidthText nor wholeText is set here; chain fullWidth or refusingLonger to change how
// a long text is treated.
BoundField BoundField::text(const char* widget, int offset, int width) {
  return with(integer(widget, offset, FieldKind::Text), &BoundField::width, width);
}

BoundField BoundField::account(const char* widget, int offset, int width) {
  return text(widget, offset, width).refusingLonger();
}

BoundField BoundField::secret(const char* widget, int offset, int width) {
  return text(widget, offset, width).refusingLonger();
}

BoundField BoundField::ipv4(const char* widget, int offset) {
  return integer(widget, offset, FieldKind::Ipv4);
}

BoundField BoundField::hostText(const char* widget, int offset, int width) {
  return with(integer(widget, offset, FieldKind::HostText), &BoundField::width, width);
}

BoundField BoundField::combo(const char* widget, int offset, bool byData, int width) {
  const FieldKind kind = byData ? FieldKind::ComboData : FieldKind::ComboIndex;
  return with(integer(widget, offset, kind), &BoundField::width, width);
}

BoundField BoundField::comboText(const char* widget, int offset, int width) {
  return with(integer(widget, offset, FieldKind::ComboText), &BoundField::width, width);
}

BoundField BoundField::onOff(const char* widget, int offset, int width) {
  return with(integer(widget, offset, FieldKind::Switch), &BoundField::width, width);
}

BoundField BoundField::flag(const char* widget, int offset, int bit, int width) {
  return with(with(integer(widget, offset, FieldKind::Flag), &BoundField::width, width), &BoundField::bit,
              bit);
}

BoundField BoundField::channelFlags(const char* widget, int offset, int width) {
  return with(integer(widget, offset, FieldKind::ChannelFlags), &BoundField::width, width);
}

BoundField BoundField::dateTime(const char* widget, int offset) {
  // Six 32-bit words of 4 bytes each make 24.
  return with(integer(widget, offset, FieldKind::DateTime), &BoundField::width, 24);
}

BoundField BoundField::date(const char* widget, int offset) {
  BoundField f = integer(widget, offset, FieldKind::Date);
  // Three 32-bit words of 4 bytes each make 12.
  f.width = 12;
  return f;
}

BoundField BoundField::time(const char* widget, int offset) {
  BoundField f = integer(widget, offset, FieldKind::Time);
  f.width = 12;
  return f;
}

BoundField BoundField::hashedAnswer(const char* widget, int offset, int width) {
  return with(integer(widget, offset, FieldKind::HashedAnswer), &BoundField::width, width);
}

// Sets both bounds and both messages together, so a second call replaces the first entirely, and
// leaving out above clears an earlier upper message.
BoundField BoundField::range(int64_t low, int64_t high, const char* message, const char* above) const {
  BoundField f = *this;
  f.minimum = low;
  f.maximum = high;
  f.rangeMessage = message;
  f.aboveMessage = above;
  return f;
}

BoundField BoundField::checkedOnEverySave() const { return with(*this, &BoundField::alwaysChecked, true); }

BoundField BoundField::countedBy(int offset, int offset2) const {
  return with(with(*this, &BoundField::countAt, offset), &BoundField::countAt2, offset2);
}

// Pass the two directions as a pair that undo each other; with only one given, the other direction
// stays the identity and a stored value would not survive the round trip.
BoundField BoundField::converted(int64_t (*form)(int64_t), int64_t (*record)(int64_t)) const {
  return with(with(*this, &BoundField::toForm, form), &BoundField::toRecord, record);
}

// Replaces the gate rather than adding to it: after two calls only the last one counts. Conditions
// that must hold together need one Custom gate.
BoundField BoundField::gated(FieldGate g) const { return with(*this, &BoundField::gate, g); }

BoundField BoundField::readOnlyField() const { return with(*this, &BoundField::readOnly, true); }

BoundField BoundField::liveField() const { return with(*this, &BoundField::live, true); }

BoundField BoundField::fullWidth() const { return with(*this, &BoundField::fullWidthText, true); }

// Goes through fullWidth because the kept tail is a variant of a full-width text, so both flags
// end up set.
BoundField BoundField::fullWidthKeepingTail() const { return with(fullWidth(), &BoundField::keepTail, true); }

BoundField BoundField::refusingLonger() const { return with(*this, &BoundField::wholeText, true); }

BoundField BoundField::firstItemWhenUnlisted() const {
  return with(*this, &BoundField::firstWhenUnlisted, true);
}

// Appends, so calls can be chained and their rules add up; the same goes for the other rule
// modifiers.
BoundField BoundField::enabledWhile(const char* control) const {
  BoundField f = *this;
  f.rules.append(EnableRule{control, true});
  return f;
}

BoundField BoundField::enabledWhileOff(const char* control) const {
  BoundField f = *this;
  f.rules.append(EnableRule{control, false});
  return f;
}

BoundField BoundField::enabledWhen(const char* control,
                                   bool (*holds)(const DeviceConfigContext&, const char*, int, bool)) const {
  BoundField f = *this;
  // The true only fills the whileOn slot, which plays no part once holds is given.
  f.rules.append(EnableRule{control, true, holds});
  return f;
}

BoundField BoundField::shownWhile(const char* control) const {
  BoundField f = *this;
  // Kept in a list apart from rules, since these show and hide the field instead of enabling it.
  f.showRules.append(EnableRule{control, true});
  return f;
}

BoundField BoundField::listedIn(const RecordItemList& list) const {
  BoundField f = *this;
  f.items = list;
  return f;
}

BoundField BoundField::onPicture(const char* pictureWidget, PictureAxis along) const {
  // Both members are set together because geometry() needs a picture as well as an axis.
  return with(with(*this, &BoundField::picture, pictureWidget), &BoundField::axis, along);
}

// Kinds with a fixed layout ignore the width member; the default branch serves texts, combos,
// switches, flags and the rest, whose size the table states.
int BoundField::byteWidth() const {
  switch (kind) {
    case FieldKind::Int8:
    case FieldKind::UInt8: return 1;
    case FieldKind::Int16:
    case FieldKind::UInt16: return 2;
    case FieldKind::Int32:
    case FieldKind::UInt32:
    case FieldKind::Ipv4: return 4;
    case FieldKind::DateTime: return 24;
    case FieldKind::Date:
    case FieldKind::Time: return 12;
    default: return width;
  }
}

// With 16 analog channels, channel 18 is entry 2, while channel 3 gives -13 and is reported as -1,
// as is the device itself at channel -1.
int BoundGroup::digitalEntry(const DeviceConfigContext& context) {
  const int entry = context.channel - context.analogChannels;
  return context.channel >= 0 && entry >= 0 ? entry : -1;
}

BoundGroup BoundGroup::gated(FieldGate g) const {
  BoundGroup group = *this;
  group.gate = g;
  return group;
}

BoundGroup BoundGroup::movingWith(int (*at)(const DeviceConfigContext& context, int row),
                                  const char* rowSelector) const {
  BoundGroup group = *this;
  group.offsetOf = at;
  // Overwrites any selector the group already had; leaving out rowSelector sets it to null.
  group.selector = rowSelector;
  return group;
}

BoundGroup BoundGroup::placedBy(int (*at)(const DeviceConfigContext& context, const char* record,
                                          int size)) const {
  BoundGroup group = *this;
  group.placedIn = at;
  return group;
}

BoundGroup BoundGroup::droppingEditOnSwitch() const {
  BoundGroup group = *this;
  group.dropsEditOnSwitch = true;
  return group;
}

BoundGroup BoundGroup::enabledWhile(const char* control) const {
  BoundGroup group = *this;
  group.rules.append(EnableRule{control, true});
  return group;
}

BoundGroup BoundGroup::enabledWhileOff(const char* control) const {
  BoundGroup group = *this;
  group.rules.append(EnableRule{control, false});
  return group;
}

BoundGroup BoundGroup::enabledWhen(const char* control,
                                   bool (*holds)(const DeviceConfigContext&, const char*, int, bool)) const {
  BoundGroup group = *this;
  group.rules.append(EnableRule{control, true, holds});
  return group;
}

BoundGroup BoundGroup::shownWhile(const char* control) const {
  BoundGroup group = *this;
  group.showRules.append(EnableRule{control, true});
  return group;
}

BoundGroup BoundGroup::widgets(QVector<const char*> names) {
  BoundGroup g;
  // The group keeps the default kind Block but has no fields, so there is nothing in it to load or
  // store.
  g.ruled = std::move(names);
  return g;
}

BoundGroup BoundGroup::alsoRuling(QVector<const char*> widgets) const {
  BoundGroup group = *this;
  group.ruled += widgets;
  return group;
}

// Also the base of the array and list builders, which then set another kind and the entry layout.
BoundGroup BoundGroup::block(int offset, QVector<BoundField> fields) {
  BoundGroup g;
  g.offset = offset;
  g.fields = std::move(fields);
  return g;
}

BoundGroup BoundGroup::channelEntries(int offset, int stride, int count, QVector<BoundField> fields,
                                      int (*entryOf)(const DeviceConfigContext&)) {
  BoundGroup g = block(offset, std::move(fields));
  g.kind = ChannelEntry;
  g.stride = stride;
  g.count = count;
  g.entryOf = entryOf;
  return g;
}

BoundGroup BoundGroup::selectorEntries(const char* selector, int offset, int stride, int count,
                                       QVector<BoundField> fields) {
  BoundGroup g = block(offset, std::move(fields));
  g.kind = SelectorEntry;
  g.selector = selector;
  g.stride = stride;
  g.count = count;
  return g;
}

BoundGroup BoundGroup::entriesByItemData(const char* selector, QVector<int> offsets, int stride,
                                         QVector<BoundField> fields) {
  // Taken before offsets is moved from below, since a moved-from vector has no size to rely on.
  const int count = int(offsets.size());
  // The common offset is 0 because each entry brings its own start in entryOffsets.
  BoundGroup g = selectorEntries(selector, 0, stride, count, std::move(fields));
  g.entryOffsets = std::move(offsets);
  return g;
}

BoundGroup BoundGroup::editorBlock(const char* editor, int offset, int size) {
  BoundGroup g;
  g.kind = Editor;
  g.editor = editor;
  g.offset = offset;
  // For editor and sub-form blocks stride holds the size of the whole block, not a step between
  // entries.
  g.stride = size;
  return g;
}

BoundGroup BoundGroup::subForm(const char* opener, int offset, int size, QDialog* (*make)(QWidget* parent)) {
  BoundGroup g;
  g.kind = SubForm;
  g.editor = opener;
  g.offset = offset;
  g.stride = size;
  g.makeSubForm = make;
  return g;
}

BoundGroup BoundGroup::entryList(const ListControls& controls, int countAt, int offset, int stride,
                                 int capacity, QVector<BoundField> fields) {
  BoundGroup g = block(offset, std::move(fields));
  g.kind = List;
  g.list = controls;
  // The view doubles as the selector, so its current row names the entry shown, as a combo box
  // does for selector entries.
  g.selector = controls.view;
  g.countAt = countAt;
  g.stride = stride;
  g.count = capacity;
  return g;
}

int RecordTable::readChannel(const DeviceConfigContext& context) const {
  return readWhole ? DeviceConfigContext::kWholeDevice : context.channel;
}

// In a 100-byte record with writeOffset 20, a writeSize of 30 sends 30 bytes, while 0 or 200 both
// send the remaining 80. A writeOffset of 100 sends nothing.
int RecordTable::savedSize(int recordSize) const {
  if (writeOffset < 0 || writeOffset >= recordSize || writeSize < 0) return 0;
  const int rest = recordSize - writeOffset;
  return writeSize == 0 ? rest : std::min(writeSize, rest);
}

// The whole field must lie inside the sent range. With bytes 20 to 49 sent, a 4-byte field at 46
// ends at 50 and passes, while one at 48 ends at 52 and does not. When nothing is sent the answer
// is false for every field.
bool RecordTable::writes(int offset, int width, int recordSize) const {
  const int sent = savedSize(recordSize);
  return sent > 0 && offset >= writeOffset && int64_t(offset) + width <= int64_t(writeOffset) + sent;
}
