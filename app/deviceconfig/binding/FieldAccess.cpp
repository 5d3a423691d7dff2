#include "binding/FieldAccess.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>
#include <cstring>

#include "binding/RecordBytes.h"
#include "editors/CChannelFlagCombo.h"
#include "editors/RuleGeometry.h"
#include "kelmconf/Md5Digest.h"
#include "widgets/editors/CCheckGroupWidget.h"
#include "widgets/editors/CMyIpAddrEdit.h"

namespace FieldAccess {
namespace {

bool isInteger(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int8:
    case FieldKind::Int16:
    case FieldKind::Int32:
    case FieldKind::UInt8:
    case FieldKind::UInt16:
    case FieldKind::UInt32:
    case FieldKind::ComboIndex:
    case FieldKind::ComboData:
    case FieldKind::ButtonGroupId: return true;
    default: return false;
  }
}

bool isSigned(FieldKind kind) {
  return kind != FieldKind::UInt8 && kind != FieldKind::UInt16 && kind != FieldKind::UInt32;
}

int64_t toForm(const BoundField& field, int64_t stored) {
  return field.toForm ? field.toForm(stored) : stored;
}
int64_t toRecord(const BoundField& field, int64_t shown) {
  return field.toRecord ? field.toRecord(shown) : shown;
}

constexpr int kDateWords = 6;
constexpr int kHalfWords = 3;  // a date or a time alone

// Three int32 words from at; false when they do not fit.
bool readWords(const char* record, int size, int at, int words[kHalfWords]) {
  if (!RecordBytes::fits(size, at, 4 * kHalfWords)) return false;
  for (int i = 0; i < kHalfWords; ++i)
    words[i] = int(RecordBytes::readInt(record, size, at + 4 * i, 4, true));
  return true;
}

void writeWords(char* record, int size, int at, const int words[kHalfWords]) {
  for (int i = 0; i < kHalfWords; ++i) RecordBytes::writeInt(record, size, at + 4 * i, 4, words[i]);
}

// Picture units (0..8192 of the extent) to pixels, to the nearest pixel; a
// device's value outside the picture is shown at its edge.
int64_t pictureToPixel(int64_t stored, int extent) {
  const int value = int(std::clamp<int64_t>(stored, 0, RuleGeometry::kPictureScale));
  return qRound(RuleGeometry::lineFromPicture(value, extent));
}

int64_t pixelToPicture(int64_t pixel, int extent) {
  return std::clamp<int64_t>(RuleGeometry::toPicture(double(pixel), extent), 0, RuleGeometry::kPictureScale);
}

// A dotted address must be a valid one; a name is kept as typed. Either has
// to fit the field with its terminator.
bool validHost(const BoundField& field, const QString& text) {
  if (text.toUtf8().size() > field.byteWidth() - 1) return false;
  const bool dotted = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
    return c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
  });
  return !dotted || RecordBytes::parseIpv4(text, nullptr);
}

// A name a ComboText field can store whole: with its terminator, or filling
// the field where it may.
bool fitsText(const BoundField& field, const QString& text) {
  return text.toUtf8().size() <= field.byteWidth() - (field.fullWidthText ? 0 : 1);
}

// The name an item stores: the record's own name when the record listed it
// (the shown text may be a translation), else the item's text.
QString storedName(const QComboBox* box, int index) {
  const QVariant data = box->itemData(index);
  return data.isValid() ? data.toString() : box->itemText(index);
}

// The index a combo shows for the item found (-1: none has the stored
// value): none, or the first where the page's rule says so.
int unlistedShown(const BoundField& field, const QComboBox* box, int found) {
  return found < 0 && field.firstWhenUnlisted && box->count() > 0 ? 0 : found;
}

const QButtonGroup* groupOf(const QWidget* widget) {
  const auto* button = qobject_cast<const QAbstractButton*>(widget);
  return button ? button->group() : nullptr;
}

}  // namespace

QVariant read(const BoundField& field, const char* record, int size, int base, int extent) {
  const int at = base + field.offset;
  const int width = field.byteWidth();
  if (!RecordBytes::fits(size, at, width) || !record) return {};
  if (isInteger(field.kind)) {
    const int64_t stored = RecordBytes::readInt(record, size, at, width, isSigned(field.kind));
    if (field.geometry()) {
      // A picture of no size has no pixels to show the value in.
      if (extent <= 0) return {};
      return QVariant::fromValue<qint64>(pictureToPixel(stored, extent));
    }
    return QVariant::fromValue<qint64>(toForm(field, stored));
  }
  switch (field.kind) {
    case FieldKind::HashedAnswer:
      // Never read back: what the device keeps is no text to show.
      return width >= int(kDevicePasswordHashSize) ? QVariant(QString()) : QVariant();
    case FieldKind::Text:
    case FieldKind::HostText:
    case FieldKind::ComboText: return RecordBytes::readText(record, size, at, width);
    case FieldKind::Ipv4: return RecordBytes::readIpv4(record, size, at);
    case FieldKind::Switch: return RecordBytes::readInt(record, size, at, width, false) != 0;
    case FieldKind::Flag:
      return field.bit >= 0 && field.bit < 8 * width &&
             ((RecordBytes::readInt(record, size, at, width, false) >> field.bit) & 1) != 0;
    case FieldKind::ChannelFlags: {
      QByteArray flags(record + at, std::min(width, kMaxChannelFlags));
      for (char& f : flags) f = f != 0 ? 1 : 0;
      return flags;
    }
    case FieldKind::DateTime: {
      int words[kDateWords];
      for (int i = 0; i < kDateWords; ++i)
        words[i] = int(RecordBytes::readInt(record, size, at + 4 * i, 4, true));
      const QDateTime time(QDate(words[0], words[1], words[2]), QTime(words[3], words[4], words[5]));
      return time.isValid() ? QVariant(time) : QVariant();
    }
    case FieldKind::Date: {
      int w[kHalfWords];
      const QDate date = readWords(record, size, at, w) ? QDate(w[0], w[1], w[2]) : QDate();
      return date.isValid() ? QVariant(date) : QVariant();
    }
    case FieldKind::Time: {
      int w[kHalfWords];
      // QTime refuses out-of-range parts itself; a device's garbage shows no time.
      const QTime time = readWords(record, size, at, w) ? QTime(w[0], w[1], w[2]) : QTime();
      return time.isValid() ? QVariant(time) : QVariant();
    }
    default: return {};
  }
}

bool write(const BoundField& field, const QVariant& value, char* record, int size, int base, int extent) {
  const int at = base + field.offset;
  const int width = field.byteWidth();
  if (!RecordBytes::fits(size, at, width) || !record || !value.isValid()) return false;
  if (isInteger(field.kind)) {
    if (field.geometry()) {
      if (extent <= 0) return false;
      return RecordBytes::writeInt(record, size, at, width, pixelToPicture(value.toLongLong(), extent));
    }
    return RecordBytes::writeInt(record, size, at, width, toRecord(field, value.toLongLong()));
  }
  switch (field.kind) {
    case FieldKind::HashedAnswer: {
      const QByteArray text = value.toString().toUtf8();
      if (text.isEmpty()) return true;  // nothing typed: the stored answer stays
      if (width < int(kDevicePasswordHashSize)) return false;
      std::memset(record + at, 0, size_t(width));
      devicePasswordHash(record + at, text.constData());
      return true;
    }
    case FieldKind::Text: {
      RecordBytes::TextFill fill = RecordBytes::TextFill::Terminated;
      if (field.fullWidthText)
        fill =
            field.keepTail ? RecordBytes::TextFill::FullWidthKeepingTail : RecordBytes::TextFill::FullWidth;
      RecordBytes::writeText(record, size, at, width, value.toString(), fill);
      return true;
    }
    case FieldKind::ComboText:
      // Never cut: a shortened name would be no item's.
      return fitsText(field, value.toString()) &&
             RecordBytes::writeText(
                 record, size, at, width, value.toString(),
                 field.fullWidthText ? RecordBytes::TextFill::FullWidth : RecordBytes::TextFill::Terminated);
    case FieldKind::HostText:
      // Never cut: a shortened host name would name another host.
      return validHost(field, value.toString()) &&
             RecordBytes::writeText(record, size, at, width, value.toString());
    case FieldKind::Ipv4: {
      uint32_t host = 0;
      return RecordBytes::parseIpv4(value.toString(), &host) &&
             RecordBytes::writeIpv4(record, size, at, host);
    }
    case FieldKind::Switch: {
      // A stored ON value other than 1 is kept; only a change writes 0 or 1.
      const bool on = value.toBool();
      const bool wasOn = RecordBytes::readInt(record, size, at, width, false) != 0;
      return on == wasOn || RecordBytes::writeInt(record, size, at, width, on ? 1 : 0);
    }
    case FieldKind::Flag: {
      if (field.bit < 0 || field.bit >= 8 * width) return false;
      int64_t word = RecordBytes::readInt(record, size, at, width, false);
      const int64_t mask = int64_t(1) << field.bit;
      word = value.toBool() ? (word | mask) : (word & ~mask);
      return RecordBytes::writeInt(record, size, at, width, word);
    }
    case FieldKind::ChannelFlags: {
      const QByteArray flags = value.toByteArray();
      const int n = std::min<int>({int(flags.size()), width, kMaxChannelFlags});
      for (int i = 0; i < n; ++i) record[at + i] = flags[i] != 0 ? 1 : 0;
      return true;
    }
    case FieldKind::DateTime: {
      const QDateTime time = value.toDateTime();
      if (!time.isValid()) return false;
      const int words[kDateWords] = {time.date().year(), time.date().month(),  time.date().day(),
                                     time.time().hour(), time.time().minute(), time.time().second()};
      for (int i = 0; i < kDateWords; ++i) RecordBytes::writeInt(record, size, at + 4 * i, 4, words[i]);
      return true;
    }
    case FieldKind::Date: {
      const QDate date = value.toDate();
      if (!date.isValid()) return false;
      const int words[kHalfWords] = {date.year(), date.month(), date.day()};
      writeWords(record, size, at, words);
      return true;
    }
    case FieldKind::Time: {
      const QTime time = value.toTime();
      if (!time.isValid()) return false;
      const int words[kHalfWords] = {time.hour(), time.minute(), time.second()};
      writeWords(record, size, at, words);
      return true;
    }
    default: return false;
  }
}

QVariant widgetValue(const BoundField& field, const QWidget* widget) {
  if (!widget) return {};
  if (field.kind == FieldKind::ButtonGroupId) {
    const QButtonGroup* group = groupOf(widget);
    if (!group || !group->checkedButton()) return {};
    return QVariant::fromValue<qint64>(group->checkedId());
  }
  if (isInteger(field.kind)) {
    if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
      if (box->currentIndex() < 0) return {};
      if (field.kind == FieldKind::ComboData) {
        bool ok = false;
        const qint64 data = box->currentData().toLongLong(&ok);
        return ok ? QVariant::fromValue(data) : QVariant();
      }
      return QVariant::fromValue<qint64>(box->currentIndex());
    }
    if (const auto* spin = qobject_cast<const QSpinBox*>(widget))
      return QVariant::fromValue<qint64>(spin->value());
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(widget))
      return QVariant::fromValue<qint64>(slider->value());
    QString text;
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
      text = edit->text();
    else if (const auto* label = qobject_cast<const QLabel*>(widget))
      text = label->text();
    else
      return {};
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    return ok ? QVariant::fromValue(number) : QVariant();
  }
  switch (field.kind) {
    case FieldKind::ComboText:
      if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
        return box->currentIndex() < 0 ? QVariant() : QVariant(storedName(box, box->currentIndex()));
      }
      return {};
    case FieldKind::Text:
    case FieldKind::HostText:
    case FieldKind::Ipv4:
    case FieldKind::HashedAnswer:
      if (const auto* ip = qobject_cast<const CMyIpAddrEdit*>(widget)) return ip->text();
      if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
      if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
      return {};
    case FieldKind::Switch:
    case FieldKind::Flag:
      if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->isChecked();
      if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
        return box->currentIndex() < 0 ? QVariant() : QVariant(box->currentIndex() != 0);
      }
      return {};
    case FieldKind::ChannelFlags:
      if (const auto* group = qobject_cast<const CCheckGroupWidget*>(widget)) {
        char flags[CCheckGroupWidget::kFlagBytes];
        group->getCheckStates(flags);
        return QByteArray(flags, std::min(group->buttonCount(), kMaxChannelFlags));
      }
      if (const auto* list = qobject_cast<const CChannelFlagCombo*>(widget)) return list->flags();
      return {};
    case FieldKind::DateTime:
      if (const auto* edit = qobject_cast<const QDateTimeEdit*>(widget)) return edit->dateTime();
      return {};
    case FieldKind::Date:
      if (const auto* edit = qobject_cast<const QDateTimeEdit*>(widget)) return edit->date();
      return {};
    case FieldKind::Time:
      if (const auto* edit = qobject_cast<const QDateTimeEdit*>(widget)) return edit->time();
      return {};
    default: return {};
  }
}

void setWidgetValue(const BoundField& field, QWidget* widget, const QVariant& value, int channels) {
  if (!widget) return;
  if (field.kind == FieldKind::ButtonGroupId) {
    const auto* bound = qobject_cast<const QAbstractButton*>(widget);
    QButtonGroup* group = bound ? bound->group() : nullptr;
    if (!group) return;
    const qint64 number = value.toLongLong();
    QAbstractButton* button =
        value.isValid() && number >= INT_MIN && number <= INT_MAX ? group->button(int(number)) : nullptr;
    if (button) {
      button->setChecked(true);
      return;
    }
    // No button has the stored value: none is checked (the form shows no
    // setting the device does not hold, nor an earlier record's), and the
    // bytes stay unless the operator picks one.
    if (QAbstractButton* checked = group->checkedButton()) {
      const bool exclusive = group->exclusive();
      group->setExclusive(false);
      checked->setChecked(false);
      group->setExclusive(exclusive);
    }
    return;
  }
  if (isInteger(field.kind)) {
    const qint64 number = value.toLongLong();
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
      // No item carries the stored value: none is selected (the list shows
      // no setting the device does not hold), and the bytes stay unless the
      // operator picks one.
      int index = -1;
      if (field.kind == FieldKind::ComboData)
        index = value.isValid() ? box->findData(QVariant::fromValue(int(number))) : -1;
      else
        index = value.isValid() && number >= 0 && number < box->count() ? int(number) : -1;
      box->setCurrentIndex(unlistedShown(field, box, index));
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
      spin->setValue(int(std::clamp<qint64>(number, spin->minimum(), spin->maximum())));
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(widget)) {
      slider->setValue(int(std::clamp<qint64>(number, slider->minimum(), slider->maximum())));
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      edit->setText(value.isValid() ? QString::number(number) : QString());
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      label->setText(value.isValid() ? QString::number(number) : QString());
    }
    return;
  }
  switch (field.kind) {
    case FieldKind::ComboText:
      if (auto* box = qobject_cast<QComboBox*>(widget)) {
        int index = -1;
        for (int i = 0; value.isValid() && i < box->count(); ++i) {
          if (storedName(box, i) == value.toString()) {
            index = i;
            break;
          }
        }
        // No item has the stored name: none is selected, and the bytes stay
        // unless the operator picks one.
        box->setCurrentIndex(unlistedShown(field, box, index));
      }
      break;
    case FieldKind::Text:
    case FieldKind::HostText:
    case FieldKind::Ipv4:
    case FieldKind::HashedAnswer:
      if (auto* ip = qobject_cast<CMyIpAddrEdit*>(widget))
        ip->setText(value.toString());
      else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(value.toString());
      else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(value.toString());
      break;
    case FieldKind::Switch:
    case FieldKind::Flag:
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setChecked(value.toBool());
      if (auto* box = qobject_cast<QComboBox*>(widget)) box->setCurrentIndex(value.toBool() ? 1 : 0);
      break;
    case FieldKind::ChannelFlags:
      if (auto* group = qobject_cast<CCheckGroupWidget*>(widget)) {
        char flags[CCheckGroupWidget::kFlagBytes] = {};
        const QByteArray stored = value.toByteArray();
        std::memcpy(flags, stored.constData(), size_t(std::min<int>(int(stored.size()), kMaxChannelFlags)));
        group->setButtonCount(std::clamp(channels, 0, std::min(field.width, kMaxChannelFlags)), flags);
      } else if (auto* list = qobject_cast<CChannelFlagCombo*>(widget)) {
        list->setFlags(std::clamp(channels, 0, std::min(field.width, kMaxChannelFlags)), value.toByteArray());
      }
      break;
    case FieldKind::DateTime:
      if (auto* edit = qobject_cast<QDateTimeEdit*>(widget)) {
        if (value.isValid()) edit->setDateTime(value.toDateTime());
      }
      break;
    case FieldKind::Date:
      if (auto* edit = qobject_cast<QDateTimeEdit*>(widget)) {
        if (value.isValid()) edit->setDate(value.toDate());
      }
      break;
    case FieldKind::Time:
      if (auto* edit = qobject_cast<QDateTimeEdit*>(widget)) {
        if (value.isValid()) edit->setTime(value.toTime());
      }
      break;
    default: break;
  }
}

void fillItems(const BoundField& field, QWidget* widget, const char* record, int size) {
  auto* box = qobject_cast<QComboBox*>(widget);
  const RecordItemList& list = field.items;
  if (!box || !record || !list.used()) return;
  // The count is the device's word: never trusted past the names' room or the record.
  int count =
      int(std::clamp<int64_t>(RecordBytes::readInt(record, size, list.countAt, 4, true), 0, list.capacity));
  while (count > 0 && !RecordBytes::fits(size, list.firstAt, count * list.stride)) --count;
  // Refilling is not the operator choosing an item.
  const QSignalBlocker quiet(box);
  box->clear();
  for (int i = 0; i < count; ++i) {
    const QString name = RecordBytes::readText(record, size, list.firstAt + i * list.stride, list.stride);
    // A name the page shows under another text keeps its stored name as the item's value.
    const QString renamed = list.shownAs ? list.shownAs(name) : QString();
    const QString shown = !renamed.isEmpty() ? renamed
                          : list.context
                              ? QCoreApplication::translate(list.context, name.toUtf8().constData())
                              : name;
    if (field.kind == FieldKind::ComboText) {
      // The name as the record has it is what a pick stores.
      if (fitsText(field, name) && (!list.valueOf || list.valueOf(name) >= 0)) box->addItem(shown, name);
      continue;
    }
    if (!list.valueOf) {
      box->addItem(shown);
      continue;
    }
    const int value = list.valueOf(name);
    if (value >= 0) box->addItem(shown, value);
  }
}

bool inRange(const BoundField& field, const QVariant& value) {
  if (field.kind == FieldKind::HostText) return validHost(field, value.toString());
  // An address that does not parse would leave the old one in the record
  // while the rest of the form went out.
  if (field.kind == FieldKind::Ipv4) return RecordBytes::parseIpv4(value.toString(), nullptr);
  if (field.kind == FieldKind::ComboText) return fitsText(field, value.toString());
  if (field.kind == FieldKind::Text && field.wholeText)
    return value.toString().toUtf8().size() <= field.byteWidth() - (field.fullWidthText ? 0 : 1);
  if (!isInteger(field.kind)) return true;
  const qint64 number = value.toLongLong();
  return number >= field.minimum && number <= field.maximum;
}

bool hasRange(const BoundField& field) {
  return isInteger(field.kind) && (field.minimum != INT64_MIN || field.maximum != INT64_MAX);
}

}  // namespace FieldAccess
