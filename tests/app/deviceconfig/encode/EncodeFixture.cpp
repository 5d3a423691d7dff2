/*
 * Builds encode records in memory and drives the encode container through its load and save cycle
 * without a recorder. encodeRecord starts from a zeroed buffer and writes fields at the offsets
 * EncodeRecord names, using putFormat for each stream. A test calls open first, which binds a
 * channel, shows the container and delivers the record. After that, qualified and bitRateAnswer
 * emit rate lists for the router's current channel, and apply clicks the save button.
 */
#include "EncodeFixture.h"

#include <QAbstractButton>

namespace configtest {

void putFormat(QByteArray& r, int at, int codec, int resolution, int control, int quality, int rate,
               int bitRate, int interval) {
  // The order here is the record's layout: value i lands at at + 4 * i, so bitRate (i = 5) goes to
  // at + 20.
  const int values[] = {codec, resolution, control, quality, rate, bitRate, interval};
  for (int i = 0; i < 7; ++i) putWord(r, at + 4 * i, values[i]);
  putByte(r, at + R::kVideoEnable, 1);
}

QByteArray encodeRecord(int analog, int digital) {
  QByteArray r(R::kSize, '\0');
  putWord(r, R::kLocalChannelCount, analog);
  putWord(r, R::kDigitalChannelCount, digital);
  putWord(r, R::kMaxFpsMain, 25);
  putWord(r, R::kMaxFpsExtra, 25);
  for (int c : {7, 8}) {
    putWord(r, R::kMainCodecSupported + 4 * c, 1);
    putWord(r, R::kExtraCodecSupported + 4 * c, 1);
  }
  for (int m : {0, 3, 11, 14}) putWord(r, R::kMainResolutionSupported + 4 * m, 1);
  for (int e : {0, 3, 4, 25}) putWord(r, R::kExtraResolutionSupported + 4 * e, 1);
  putWord(r, R::kProfileMask, 7);
  putWord(r, R::kProfileSelection, 1);
  putByte(r, R::kSmartSupported, 1);
  putByte(r, R::kSmartV2Supported, 1);
  putByte(r, R::kAudioSupported, 1);
  putWord(r, R::kAudioCodecMask, (1 << 11) | (1 << 14) | (1 << 16));
  putWord(r, R::kAudioCodec, 11);
  // Multiplied as unsigned because 36 channels already give 2160000000, past the int32_t maximum.
  putWord(r, R::kEncodeCapacity, int32_t(uint32_t(analog + digital) * 60000000u));
  const int channels = analog + digital;
  for (int n = 0; n < channels; ++n) {
    putByte(r, R::kChannelEncodable + n, 1);
    for (int m : {0, 3, 11, 14})
      putWord(r, R::kExtraResolutionMask + R::kExtraMaskChannelStride * n + 4 * m,
              (1 << 0) | (1 << 3) | (1 << 4));
  }
  for (int d = 0; d < digital; ++d) {
    const int text = R::kStatusBase + R::kStatusStride * d + R::kStatusText;
    // Nine bytes replaced by nine characters, so the record keeps its size and later offsets stay
    // valid.
    r.replace(text, 9, "Connected");
  }
  auto settings = [&](int at) {
    putFormat(r, at + R::kMainFormat, 7, 14, 0, 4, 25, 4096, 2);
    putFormat(r, at + R::kExtraFormat, 7, 3, 1, 3, 15, 253, 3);
  };
  for (int n = 0; n < analog; ++n) settings(R::kLocalStreams + R::kSettingsBytes * n);
  // Digital channel d uses entry d of its own block of kChannels entries, so d = 1 fills entry
  // kChannels + 1.
  for (int d = 0; d < digital; ++d) settings(R::kDigitalStreams + R::kSettingsBytes * (R::kChannels * d + d));
  return r;
}

void EncodeTest::SetUp() {
  ConfigTest::SetUp();
  m_capabilities[198] = 0;
}

void EncodeTest::TearDown() {
  delete m_container;
  m_container = nullptr;
  ConfigTest::TearDown();
}

void EncodeTest::open(int channel, const QByteArray& record, int deviceType) {
  // Later calls reuse the container and ignore deviceType; to change the type, a test must delete
  // the container and null the pointer first.
  if (!m_container) {
    addDevice(7, 4, 0, 0, deviceType);
    m_container = new CEncodeConfig(nullptr, 0);
    m_container->resize(900, 640);
  }
  bind(7, channel);
  // Hiding first makes show() a real show event even when the container is already visible.
  m_container->hide();
  m_container->show();
  answer(R::kType, record);
}

void EncodeTest::qualified(int stream, std::initializer_list<int32_t> rates) {
  // Unfilled words stay 0, so four rates are followed by a 0 in word 4.
  QByteArray block(32 * 4, '\0');
  int i = 0;
  for (int32_t v : rates) putWord(block, 4 * i++, v);
  emit m_logic->getQualifiedRate(7, m_router->currentChannel(), stream, block);
}

void EncodeTest::bitRateAnswer(int stream, std::initializer_list<int32_t> rates, int proposed) {
  QByteArray block(32 * 4, '\0');
  int i = 0;
  for (int32_t v : rates) putWord(block, 4 * i++, v);
  emit m_logic->deviceConfigGetEncodeBitRateValue(7, m_router->currentChannel(), stream, block, proposed);
}

bool EncodeTest::apply() {
  const size_t before = callCount("SetDeviceConfig(7,");
  clearToast();
  for (QAbstractButton* b : m_container->findChildren<QAbstractButton*>()) {
    if (b->property("formName").toString() == QLatin1String("toolButtonEncodeApply")) b->click();
  }
  // Exactly one new call counts as sent; none or two return false and no result is delivered.
  const bool sent = callCount("SetDeviceConfig(7,") == before + 1;
  if (sent) saved(R::kType, 1);
  return sent;
}

}  // namespace configtest
