// A device's configuration record from arbitrary bytes through the record
// binding of real pages (video loss with its linkage block; the General
// system page with the names lists and the clock) and of a small page with
// an add-and-delete list, a picture position and a hashed answer: the form
// fills without reaching past the record whatever counts and texts it
// holds, saving an untouched form either is refused by a range check or
// gives back every byte as it came - also for host and full-width texts
// and for entries and gates chosen by the channel - and adding and deleting entries keeps
// the count within the list's room.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "alarm/CVDVideoLoss.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "framework/DeviceConfigContext.h"
#include "system/CSystemConfig.h"

namespace {

void startQt() {
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  // Lives until the process ends: tearing Qt down at exit is not what is
  // under test.
  static auto* app = new QApplication(argc, argv);
  (void)app;
}

// One input as the record of page, bound to channel.
void check(CConfigPageBase& page, int channel, const uint8_t* data, size_t size) {
  DeviceConfigContext& context = DeviceConfigContext::instance();
  context.deviceId = 1;
  context.channel = channel;
  // Every input is a record of the page's size: shorter inputs are padded.
  std::memset(page.configBuffer(), 0, size_t(page.configSize()));
  if (data && size) std::memcpy(page.configBuffer(), data, std::min(size, size_t(page.configSize())));
  const QByteArray before(page.configBuffer(), page.configSize());
  page.onUpdateConfig(page.configType(), 1, channel, page.configBuffer(), 1);
  ConfigRecordBinder* binder = page.binder();
  if (!binder) abort();
  if (binder->isDirty()) {
    std::fprintf(stderr, "%s: a fresh load reads as changed\n", qPrintable(page.objectName()));
    abort();
  }
  if (!binder->store().ok()) return;
  const QByteArray after(page.configBuffer(), page.configSize());
  for (int i = 0; i < after.size(); ++i) {
    if (after[i] != before[i]) {
      std::fprintf(stderr, "%s: an untouched form changed byte %d\n", qPrintable(page.objectName()), i);
      abort();
    }
  }
}

// Count at 0; up to 4 entries of 12 bytes at 4 (a name, a port); a point on
// a picture at 52; an answer at 56.
constexpr int kListPageBytes = 88;
constexpr int kListCapacity = 4;

class ListPage : public CConfigPageBase {
 public:
  ListPage() {
    char* record = nullptr;
    initConfigBuffer(990, &record, kListPageBytes);
    picture = new QLabel(this);
    picture->setObjectName("labelPicture");
    view = new QListWidget(this);
    view->setObjectName("listHosts");
    add = new QPushButton(this);
    add->setObjectName("btnAdd");
    remove = new QPushButton(this);
    remove->setObjectName("btnDelete");
    (new QLineEdit(this))->setObjectName("editHost");
    (new QLineEdit(this))->setObjectName("editAnswer");
    for (const char* name : {"spinPort", "spinX"}) (new QSpinBox(this))->setObjectName(QLatin1String(name));
    RecordTable table;
    table.type = 990;
    table.size = kListPageBytes;
    table.groups = {
        BoundGroup::entryList(
            {"listHosts", "btnAdd", "btnDelete", "Full"}, 0, 4, 12, kListCapacity,
            {BoundField::text("editHost", 0, 8), BoundField::integer("spinPort", 8, FieldKind::Int32)}),
        BoundGroup::block(
            0, {BoundField::integer("spinX", 52, FieldKind::Int16).onPicture("labelPicture", PictureAxis::X),
                BoundField::hashedAnswer("editAnswer", 56, 32)}),
    };
    bindRecord(table);
  }
  QLabel* picture;
  QListWidget* view;
  QPushButton* add;
  QPushButton* remove;
};

// A host text at 0 (16 bytes), full-width texts at 16 (keeping the tail)
// and 24 (zero padded), digital-channel int16 entries at 32 gated on the
// channel's byte of the array at 40.
constexpr int kChannelPageBytes = 48;

class ChannelPage : public CConfigPageBase {
 public:
  ChannelPage() {
    char* record = nullptr;
    initConfigBuffer(991, &record, kChannelPageBytes);
    for (const char* name : {"editHost", "editTail", "editPadded"})
      (new QLineEdit(this))->setObjectName(QLatin1String(name));
    (new QSpinBox(this))->setObjectName("spinEntry");
    FieldGate channelSwitch;
    channelSwitch.kind = FieldGate::ChannelByte;
    channelSwitch.index = 40;
    RecordTable table;
    table.type = 991;
    table.size = kChannelPageBytes;
    table.groups = {
        BoundGroup::block(0, {BoundField::hostText("editHost", 0, 16),
                              BoundField::text("editTail", 16, 8).fullWidthKeepingTail(),
                              BoundField::text("editPadded", 24, 8).fullWidth()}),
        BoundGroup::channelEntries(32, 2, 4, {BoundField::integer("spinEntry", 0, FieldKind::Int16)},
                                   &BoundGroup::digitalEntry)
            .gated(channelSwitch),
    };
    bindRecord(table);
  }
};

// The input's first bytes pick the picture's width and a run of adds,
// deletes and row choices on the list.
void editList(ListPage& page, const uint8_t* data, size_t size) {
  page.picture->resize(size > 0 ? data[0] : 0, 10);
  check(page, 0, data, size);
  for (size_t i = 1; i < std::min<size_t>(size, 12); ++i) {
    switch (data[i] % 3) {
      case 0: page.add->click(); break;
      case 1: page.remove->click(); break;
      default: page.view->setCurrentRow(data[i] % 7 - 1); break;
    }
    const int64_t count = RecordBytes::readInt(page.configBuffer(), kListPageBytes, 0, 4, true);
    if (page.view->count() > kListCapacity ||
        (page.binder()->isDirty() && (count < 0 || count > kListCapacity))) {
      std::fprintf(stderr, "list count %lld past its room\n", static_cast<long long>(count));
      abort();
    }
  }
  (void)page.binder()->store();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  startQt();
  static auto* videoLoss = new CVDVideoLoss;
  static auto* general = new CSystemConfig;
  check(*videoLoss, 0, data, size);
  check(*general, -1, data, size);
  static auto* list = new ListPage;
  editList(*list, data, size);
  static auto* channels = new ChannelPage;
  DeviceConfigContext::instance().analogChannels = 2;
  check(*channels, size > 0 ? data[size - 1] % 12 - 1 : 0, data, size);
  return 0;
}
