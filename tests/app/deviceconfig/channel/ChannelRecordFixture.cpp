/*
 * Builds digital-channel records byte by byte and drives the page through one load or one save.
 * The record helpers take their offsets from the page's own layout constants, so the tests and the
 * page address the same bytes. A test loads a record, which binds the page, shows it and answers
 * its read, and then edits the widgets. Saving clicks Apply and answers the write only if exactly
 * one more was sent.
 */
#include "ChannelRecordFixture.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPixmap>
#include <QTimer>

namespace configtest {

namespace R = RemoteDeviceRecords;

int64_t wordAt(const QByteArray& r, int at) {
  return RecordBytes::readInt(r.constData(), int(r.size()), at, 4, true);
}
void putWord(QByteArray& r, int at, int64_t value) {
  RecordBytes::writeInt(r.data(), int(r.size()), at, 4, value);
}
int blockAt(int channel) { return DigitalPage::kBlocksAt + channel * DigitalPage::kBlockBytes; }
int entryAt(int channel, int entry) {
  return blockAt(channel) + DigitalPage::kEntriesAt + entry * RemoteDeviceRecords::kEntryBytes;
}
QByteArray entryBytes(const QByteArray& r, int channel, int entry) {
  return r.mid(entryAt(channel, entry), RemoteDeviceRecords::kEntryBytes);
}

QByteArray digitalRecord(int count, int first, int mode, const QVector<QVector<RemoteDevice>>& devices) {
  QByteArray r(DigitalPage::kSize, '\0');
  r[DigitalPage::kHasDecodeOption] = 1;
  putWord(r, DigitalPage::kChannelCount, count);
  putWord(r, DigitalPage::kFirstChannel, first);
  // Option k stands for level 10 * (k + 1), so the 30 each channel gets below selects option 2.
  for (int k = 0; k < DigitalPage::kDecodeOptions; ++k)
    putWord(r, DigitalPage::kDecodeLevels + 4 * k, 10 * (k + 1));
  // The count word keeps what the caller gave, 1000 for instance, but only the 64 blocks that
  // exist are filled.
  for (int c = 0; c < std::min(count, 64); ++c) {
    putWord(r, DigitalPage::kChannelDecodeLevel + 4 * c, 30);
    const int b = blockAt(c);
    r[b] = 1;
    putWord(r, b + DigitalPage::kLinkMode, mode);
    putWord(r, b + DigitalPage::kTourTime, 30);
    if (c >= devices.size()) continue;
    for (int e = 0; e < devices[c].size(); ++e) {
      const RemoteDevice& d = devices[c][e];
      const int at = entryAt(c, e);
      r[at] = d.enabled ? 1 : 0;
      r.replace(at + R::kConfigName, int(d.name.size()), d.name);
      r.replace(at + R::kAddress, int(d.address.size()), d.address);
      putWord(r, at + R::kDeviceType, d.deviceType);
      putWord(r, at + R::kProtocol, d.protocol);
      putWord(r, at + R::kPort, d.port);
    }
  }
  return r;
}

void DigitalChannelTest::SetUp() {
  ConfigTest::SetUp();
  addDevice(7, 8, 4, 0, 3);
  m_page.resize(630, 662);
}

void DigitalChannelTest::load(const QByteArray& record, int channel) {
  bind(7, channel);
  // show() does nothing on a page already visible; hiding it first makes each load a fresh show.
  m_page.hide();
  m_page.show();
  answer(DigitalPage::kType, record);
}

bool DigitalChannelTest::save() {
  const std::string call = "SetDeviceConfig(7," + std::to_string(m_router->currentChannel()) + ",63,";
  const size_t before = callCount(call);
  auto* apply = w<QAbstractButton>("toolButtonApply");
  if (!apply) return false;
  apply->click();
  const bool sent = callCount(call) == before + 1;
  if (sent) saved(DigitalPage::kType, 1);
  return sent;
}

void DigitalChannelTest::onNextDialog(std::function<void()> action) {
  // Call this before the click that opens the dialog: the timer fires inside the dialog's own
  // event loop, while that click is still waiting.
  QTimer::singleShot(0, [action = std::move(action)] { action(); });
}

}  // namespace configtest
