// The encode record (types 41 and 43, 3,917,164 bytes): every channel of
// the device with its encode settings and the device's encode
// capabilities in one record. Where its fields sit, and which channel
// settings block a channel shows: its local block, or for a digital
// channel d entry e of block d (e = d when that entry's main stream is on,
// else 0).
//
// Every access is bounded by the record's size (RecordBytes): a field that
// does not fit reads 0 and writes nothing. Pure functions; any thread.
#pragma once

#include <cstdint>

class EncodeRecord {
 public:
  static constexpr int kType = 41;
  static constexpr int kSnapshotType = 43;
  static constexpr int kSize = 3917164;
  static constexpr int kChannels = 64;

  // Header bytes.
  static constexpr int kProfileSelectable = 0x06;
  static constexpr int kCountLocalExtraCost = 0x07;
  static constexpr int kTableSelect1 = 0x08;
  static constexpr int kTableSelect2 = 0x09;
  static constexpr int kMainIsH265 = 0x0A;
  static constexpr int kExtraIsH265 = 0x0B;
  static constexpr int kSmartSupported = 0x0D;
  static constexpr int kSmartV2Supported = 0x0E;
  static constexpr int kMultiChannelSupported = 0x0F;
  static constexpr int kAudioSupported = 0x10;
  static constexpr int kLocalChannelCount = 0x14;
  static constexpr int kDigitalChannelCount = 0x18;
  static constexpr int kMaxFpsMain = 0x20;
  static constexpr int kMaxFpsExtra = 0x24;
  static constexpr int kChannelEncodable = 0x28;  // signed byte per channel
  // The digital channels' status copies: a text per channel.
  static constexpr int kStatusBase = 0xA8;
  static constexpr int kStatusStride = 214;
  static constexpr int kStatusText = 164;
  static constexpr int kStatusTextBytes = kStatusStride - kStatusText;
  // The digital channels' connection blocks: the connect mode of each.
  static constexpr int kConnectBase = 0x3628;
  static constexpr int kConnectStride = 19356;
  static constexpr int kConnectMode = 4;
  static constexpr int kEncodeCapacity = 0x131D28;
  static constexpr int kCapacityAveraging = 0x131D2C;
  static constexpr int kChannelCapacity = 0x131D30;      // uint32 per channel
  static constexpr int kExtraResolutionMask = 0x1323D4;  // [channel][main resolution] int32
  static constexpr int kExtraMaskChannelStride = 128;
  static constexpr int kChannelVideoStandard = 0x1343E0;  // int32 per channel, stride below
  static constexpr int kChannelVideoStandardStride = 9932;
  static constexpr int kDigitalStreams = 0x2276D4;  // [64][64] settings
  static constexpr int kLocalStreams = 0x3B36D4;    // [64] settings
  static constexpr int kVideoStandard = 0x3B9A48;
  static constexpr int kProfileIndex = 0x3BBA74;  // int32 per channel, stride 24
  static constexpr int kProfileValue = 0x3BBA78;
  static constexpr int kProfileStride = 24;
  static constexpr int kProfileMask = 0x3BC074;
  static constexpr int kProfileSelection = 0x3BC078;
  static constexpr int kSmartEncode = 0x3BC08C;    // byte per channel
  static constexpr int kSmartPlusMain = 0x3BC0CC;  // stride 12 from here on
  static constexpr int kSmartPlusExtra = 0x3BC0CD;
  static constexpr int kSmartAiMain = 0x3BC0D0;
  static constexpr int kSmartAiExtra = 0x3BC0D4;
  static constexpr int kSmartStride = 12;
  static constexpr int kMultiChannelFormat = 0x3BC3DC;   // 32 bytes
  static constexpr int kMultiChannelAbility = 0x3BC3FC;  // 32 bytes
  static constexpr int kMultiChannelBytes = 32;
  static constexpr int kAudioCodecMask = 0x3BC41C;
  static constexpr int kAudioCodec = 0x3BC420;
  static constexpr int kMainResolutionSupported = 0x3BC424;  // int32 per resolution
  static constexpr int kExtraResolutionSupported = 0x3BC4A4;
  static constexpr int kMainCodecSupported = 0x3BC524;  // int32 per codec
  static constexpr int kExtraCodecSupported = 0x3BC548;

  // A channel's settings: three main, three extra and three snapshot formats.
  static constexpr int kSettingsBytes = 396;
  static constexpr int kMainFormat = 0;
  static constexpr int kExtraFormat = 132;
  static constexpr int kSnapFormat = 264;
  static constexpr int kFormatBytes = 44;
  // A format's fields; its first 28 bytes are the stream format a bit-rate
  // request varies.
  static constexpr int kCompression = 0;
  static constexpr int kResolution = 4;
  static constexpr int kBitRateControl = 8;
  static constexpr int kQuality = 12;
  static constexpr int kFrameRate = 16;
  static constexpr int kBitRate = 20;
  static constexpr int kIFrameInterval = 24;
  static constexpr int kVideoFormatBytes = 28;
  static constexpr int kVideoEnable = 40;
  static constexpr int kAudioEnable = 41;

  // The settings block channel shows (an offset into the record), or -1 for
  // a channel the record has none for. -1 shows channel 0.
  static int settingsOf(const char* record, int size, int channel);
  // The slot a digital channel's bit-rate requests read: entry d of block
  // d; -1 for a local channel.
  static int requestSlotOf(const char* record, int size, int channel);
  // The channel is a digital one of the record (channels from the local
  // count on, when the record has a digital area).
  static bool digital(const char* record, int size, int channel);
  // The video standard of the channel: the local channels' one, or the
  // channel's own on a device without local channels; true for NTSC.
  static bool ntsc(const char* record, int size, int channel);
  // A digital channel the chooser may offer: its status copy reads
  // "Connected", its connect mode is 0 and its encodable byte is set.
  static bool digitalOffered(const char* record, int size, int channel, int analogChannels);

  static int32_t word(const char* record, int size, int offset);
  static uint8_t byte(const char* record, int size, int offset);
  static void setWord(char* record, int size, int offset, int32_t value);
  static void setByte(char* record, int size, int offset, uint8_t value);
};
