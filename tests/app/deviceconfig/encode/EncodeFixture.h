// The encode pages on the fake engine: a small encode record (every bound
// field of the channels used valid, every list of two or more entries),
// built in place, and the container bound to a channel of a recorder.
#pragma once

#include <QByteArray>
#include <QComboBox>
#include <QStringList>
#include <string>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "encode/CEncodeConfig.h"
#include "encode/CEncodeMediaConfig.h"
#include "encode/EncodeRecord.h"

namespace configtest {

using R = EncodeRecord;

inline int32_t wordOf(const QByteArray& r, int at) { return R::word(r.constData(), int(r.size()), at); }
inline void putWord(QByteArray& r, int at, int32_t v) { R::setWord(r.data(), int(r.size()), at, v); }
inline void putByte(QByteArray& r, int at, uint8_t v) { R::setByte(r.data(), int(r.size()), at, v); }

// A stream format of settings block `settings`: codec, resolution, control,
// quality, frame rate, bit rate, interval; video on.
void putFormat(QByteArray& r, int at, int codec, int resolution, int control, int quality, int rate,
               int bitRate, int interval);

// A recorder's record: analog local channels, digital ones (all connected),
// PAL, 25 fps at most; codecs H.264 and H.265; main resolutions D1, CIF,
// 720P, 1080P; extra D1, CIF, QCIF and 720N; channel n's main stream
// 1080P quality 4 CBR at 25 fps, 4096 Kb/s, interval 2, extra CIF quality
// 3 VBR 15 fps, 253 Kb/s, interval 3; profiles by mask 7, second chosen;
// two smart choosers; audio G711A among three.
QByteArray encodeRecord(int analog, int digital);

inline QStringList itemsOf(QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

class EncodeTest : public ConfigTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The container of device 7 on channel, shown; its media page asks for
  // its record, which then arrives with the qualified rates of both streams.
  void open(int channel, const QByteArray& record, int deviceType = 1);
  void qualified(int stream, std::initializer_list<int32_t> rates);
  void bitRateAnswer(int stream, std::initializer_list<int32_t> rates, int proposed);
  template <typename T>
  T* w(const char* name) {
    return qobject_cast<T*>(ConfigRecordBinder::findNamed(m_container, name));
  }
  QComboBox* box(const char* name) { return w<QComboBox>(name); }
  CEncodeMediaConfig* page() const { return m_container->mediaPage(); }
  QByteArray buffer() const { return QByteArray(page()->configBuffer(), R::kSize); }
  // Saves through the container's Apply; true when the record went out.
  bool apply();
  static size_t bitRateRequests() { return callCount("GetDeviceEncodeConfigBitRateValue("); }
  static size_t frameRequests() { return callCount("GetDeviceEncodeConfigBitRateValueByFrameChanged("); }

  CEncodeConfig* m_container = nullptr;
};

}  // namespace configtest
