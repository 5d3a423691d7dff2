// The output mode record (configuration type 42, 1,413,520 bytes, the whole
// device) as the Overlay page reads it: offsets, the picture mapping of the
// record's 0..8192 scale, the time text the time overlay shows, the
// resolution choice and the 1-bit text bitmaps a save renders. Plain
// functions; GUI thread for the bitmaps (they paint with a font).
#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace OutputModeRecord {

constexpr int kType = 42;
constexpr int kSize = 1413520;

constexpr int kOsdOffered = 1;  // byte
constexpr int kFullLayout = 6;  // byte
constexpr int kAnalog = 8;
constexpr int kDigital = 12;
constexpr int kOsdShown = 16;  // int32, 4 on a save that shows the OSD controls
constexpr int kChannels = 64;

constexpr int kOverlays = 24;  // ChannelOverlay[64]
constexpr int kOverlayBytes = 360;
constexpr int kItemBytes = 28;  // OverlayItem
constexpr int kItemLeft = 8;
constexpr int kItemTop = 12;
constexpr int kItemRight = 16;
constexpr int kItemBottom = 20;
constexpr int kItemSecondEnable = 24;
constexpr int kItemEnable = 25;
constexpr int kMasks = 4;        // items 0..3 of a ChannelOverlay
constexpr int kTitleItem = 224;  // item 8
constexpr int kTimeItem = 252;   // item 9
constexpr int kTitleText = 280;  // in the ChannelOverlay, to its end
constexpr int kNames = 23064;    // char[64][64]
constexpr int kNameBytes = 64;
constexpr int kNameLimit = 42;  // bytes the page accepts
constexpr int kTransparency = 27160;
constexpr int kAlarmStatus = 27166;
constexpr int kRecordStatus = 27167;
constexpr int kAntiShake = 27174;
constexpr int kResolutionCount = 27176;
constexpr int kResolutions = 27180;
constexpr int kResolutionBytes = 10;
constexpr int kResolutionRoom = 32;
constexpr int kResolutionSecond = 27500;
constexpr int kResolutionFirst = 27504;
constexpr int kOsdBlocks = 27532;  // ChannelOsd[64]
constexpr int kOsdBlockBytes = 796;
constexpr int kOsdLines = 4;  // the lines the page edits
constexpr int kOsdBitmapWidth = 78480;
constexpr int kOsdBitmapHeight = 78484;
constexpr int kOsdBitmap = 78488;
constexpr int kTitleBitmapWidth = 115352;
constexpr int kTitleBitmapHeight = 115356;
constexpr int kTitleBitmap = 115360;
constexpr int kBitmapWidthRoom = 1540;
constexpr int kTitleBitmapHeightPixels = 24;
constexpr int kOsdBitmapHeightPixels = 96;
constexpr int kDate = 1413324;  // int32 year, month, day
constexpr int kTime = 1413340;  // int32 hour, minute, second
constexpr int kDateOrder = 1413448;
constexpr int kDateSeparator = 1413452;
constexpr int kTimeFormat = 1413456;
constexpr int kScale = 8192;  // positions are stored in 1/8192 of the picture

static_assert(kOverlays + kChannels * kOverlayBytes == kNames);
static_assert(kOsdBlocks + kChannels * kOsdBlockBytes <= kOsdBitmapWidth);
static_assert(kOsdBitmap + kBitmapWidthRoom * kOsdBitmapHeightPixels / 8 <= kTitleBitmapWidth);

int overlayAt(int channel);
int osdAt(int channel);
int nameAt(int channel);

// Record value -> pixel offset on an extent (truncated toward zero); 0 on
// a picture of no size.
int toPixels(int32_t value, int extent);
// Pixel offset -> record value (integer, truncated toward zero); 0 on a
// picture of no size, which divides nothing.
int32_t toRecord(int pixels, int extent);

// The time overlay's text: date and time of the record's general copy in
// its order, separator and format (2024.3.7 9:5:0; 12-hour "1:5:0 PM").
QString timeText(const char* record, int size);

// The resolution entries (at most 32) and the index the current value
// selects: the last entry that is a prefix of "first*second", else 0.
QStringList resolutions(const char* record, int size);
int currentResolution(const char* record, int size, const QStringList& entries);
// "1920*1080" -> 1920 and 1080 (text that is no number gives 0).
void parseResolution(const QString& text, int32_t* first, int32_t* second);

// The bitmap width of a text: its width in font rounded up to a multiple of 8.
int bitmapWidth(const QString& text, const QFont& font);
// One-bit rows of the lines drawn in 24-pixel bands, top to bottom, bit 7
// leftmost, ink where red, green and blue are all below 200: width (a
// multiple of 8, at most 1540) and width x height / 8 bytes.
QByteArray renderBitmap(const QStringList& lines, const QFont& font, int height, int* width);
// The font the device's bitmaps are drawn in: the Song face at 16 pixels.
QFont bitmapFont();

}  // namespace OutputModeRecord
