// Record byte access: integers, bounded texts, IPv4 words and the bounds
// that keep every access inside the record.
#include <gtest/gtest.h>

#include <QByteArray>
#include <cstring>

#include "binding/RecordBytes.h"

namespace {

TEST(RecordBytesTest, IntToBigEndianSwapsTheWordAndIsItsOwnInverse) {
  const unsigned char in[4] = {0xC0, 0xA8, 0x00, 0x01};
  int word = 0;
  std::memcpy(&word, in, 4);
  const int swapped = intToBigEndian(word);
  unsigned char out[4];
  std::memcpy(out, &swapped, 4);
  EXPECT_EQ(out[0], 0x01);
  EXPECT_EQ(out[1], 0x00);
  EXPECT_EQ(out[2], 0xA8);
  EXPECT_EQ(out[3], 0xC0);
  EXPECT_EQ(intToBigEndian(swapped), word);
}

TEST(RecordBytesTest, IntegersAreLittleEndianAndSignExtendedByWidth) {
  char record[8] = {};
  struct Case {
    int width;
    int64_t value;
    bool isSigned;
    int64_t readBack;
  } cases[] = {
      {1, -1, true, -1},          {1, -1, false, 255}, {2, -2, true, -2},
      {2, 0x1234, false, 0x1234}, {4, -5, true, -5},   {4, -1, false, 0xFFFFFFFFLL},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(RecordBytes::writeInt(record, 8, 2, c.width, c.value));
    EXPECT_EQ(RecordBytes::readInt(record, 8, 2, c.width, c.isSigned), c.readBack)
        << c.width << " " << c.value;
  }
  RecordBytes::writeInt(record, 8, 0, 4, 0x01020304);
  EXPECT_EQ(record[0], 0x04);
  EXPECT_EQ(record[3], 0x01);
}

TEST(RecordBytesTest, AccessOutsideTheRecordReadsZeroAndWritesNothing) {
  QByteArray record(8, '\x11');
  const QByteArray before = record;
  EXPECT_FALSE(RecordBytes::writeInt(record.data(), 8, 6, 4, 7));
  EXPECT_FALSE(RecordBytes::writeInt(record.data(), 8, -1, 1, 7));
  EXPECT_FALSE(RecordBytes::writeInt(record.data(), 8, 0, 3, 7));  // no 3-byte integers
  EXPECT_FALSE(RecordBytes::writeText(record.data(), 8, 4, 8, QStringLiteral("x")));
  EXPECT_FALSE(RecordBytes::writeIpv4(record.data(), 8, 5, 1));
  EXPECT_EQ(record, before);
  EXPECT_EQ(RecordBytes::readInt(record.constData(), 8, 5, 4, true), 0);
  EXPECT_EQ(RecordBytes::readText(record.constData(), 8, 4, 8), QString());
  EXPECT_FALSE(RecordBytes::fits(8, 2147483640, 16));  // no overflow past int
}

TEST(RecordBytesTest, TextsAreCutOnCharacterBoundariesAndTerminated) {
  struct Case {
    QString text;
    RecordBytes::TextFill fill;
    QString stored;
    bool whole;
  } cases[] = {
      {QStringLiteral("abc"), RecordBytes::TextFill::Terminated, QStringLiteral("abc"), true},
      {QStringLiteral("abcdefgh"), RecordBytes::TextFill::Terminated, QStringLiteral("abcdefg"), false},
      {QStringLiteral("abcdefgh"), RecordBytes::TextFill::FullWidth, QStringLiteral("abcdefgh"), true},
      // Four two-byte letters are eight bytes: only three fit before the terminator.
      {QStringLiteral("\u00c4\u00d6\u00dc\u00e4"), RecordBytes::TextFill::Terminated,
       QStringLiteral("\u00c4\u00d6\u00dc"), false},
      // A three-byte character at the end never leaves a partial sequence.
      {QStringLiteral("abcde\u20ac"), RecordBytes::TextFill::Terminated, QStringLiteral("abcde"), false},
  };
  for (const Case& c : cases) {
    char record[12];
    std::memset(record, 'x', sizeof record);
    EXPECT_EQ(RecordBytes::writeText(record, 12, 2, 8, c.text, c.fill), c.whole) << c.text.toStdString();
    EXPECT_EQ(RecordBytes::readText(record, 12, 2, 8), c.stored) << c.text.toStdString();
    EXPECT_EQ(record[0], 'x');
    EXPECT_EQ(record[10], 'x');  // nothing past the field
  }
}

TEST(RecordBytesTest, UnterminatedTextEndsAtTheFieldAndIpv4WordsAreNetworkOrder) {
  const char record[12] = {'a', 'b', 'c', 'd', (char)0xC0, (char)0xA8, 0x00, 0x01, 'z', 'z', 'z', 'z'};
  EXPECT_EQ(RecordBytes::readText(record, 12, 0, 4), QStringLiteral("abcd"));
  EXPECT_EQ(RecordBytes::readIpv4(record, 12, 4), QStringLiteral("192.168.0.1"));
  char out[4] = {};
  uint32_t host = 0;
  ASSERT_TRUE(RecordBytes::parseIpv4(QStringLiteral("10.0.0.254"), &host));
  RecordBytes::writeIpv4(out, 4, 0, host);
  EXPECT_EQ((unsigned char)out[0], 10);
  EXPECT_EQ((unsigned char)out[3], 254);
  for (const char* bad : {"10.0.0", "10.0.0.256", "a.b.c.d", "1..2.3", "1.2.3.4.5", ""}) {
    EXPECT_FALSE(RecordBytes::parseIpv4(QString::fromLatin1(bad), &host)) << bad;
  }
}

}  // namespace
