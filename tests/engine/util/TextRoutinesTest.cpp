#include <gtest/gtest.h>

#include <cstring>

#include "core/util/DateTimeFields.h"
#include "core/util/SemaphoreRoutines.h"
#include "core/util/TextRoutines.h"

TEST(TextRoutinesTest, SplitHostPort) {
  const struct {
    const char* text;
    int result;
    const char* host;
    const char* port;
  } cases[] = {
      {"127.0.0.1:80", 0, "127.0.0.1", "80"},
      {"host:1:2", 0, "host", "1:2"},
      {":80", -1, "", ""},
      {"", -1, "", ""},
      {"noport", -1, "", ""},
  };
  for (const auto& c : cases) {
    QString host, port;
    EXPECT_EQ(splitHostPort(QString::fromUtf8(c.text), host, port), c.result) << c.text;
    EXPECT_EQ(host, QString::fromUtf8(c.host)) << c.text;
    EXPECT_EQ(port, QString::fromUtf8(c.port)) << c.text;
  }
}

TEST(TextRoutinesTest, FieldCopiesCutOnCharacterBoundariesAndTerminate) {
  char field[8];
  // "aé€" is 1 + 2 + 3 bytes; "aé€x" needs 7 bytes plus the zero: fits.
  EXPECT_EQ(copyTextToBuffer(QString::fromUtf8("a\xC3\xA9\xE2\x82\xACx"), field, sizeof(field)), 7u);
  EXPECT_STREQ(field, "a\xC3\xA9\xE2\x82\xACx");
  // One more two-byte character does not fit and is left out whole.
  EXPECT_EQ(copyTextToBuffer(QString::fromUtf8("a\xE2\x82\xAC\xC3\xA9\xC3\xA9"), field, sizeof(field)), 6u);
  EXPECT_STREQ(field, "a\xE2\x82\xAC\xC3\xA9");
  EXPECT_EQ(field[7], '\0');
  // A three-byte character straddling the end is dropped, never split.
  EXPECT_EQ(copyUtf8ToField(QByteArray("abcde\xE2\x82\xAC"), field, sizeof(field)), 5u);
  EXPECT_STREQ(field, "abcde");
  EXPECT_EQ(copyUtf8ToField(nullptr, 0, field, sizeof(field)), 0u);
  EXPECT_STREQ(field, "");
  EXPECT_EQ(fieldText("full-width", 4), QString("full"));
}

TEST(TextRoutinesTest, Utf8CharacterRoutines) {
  uint16_t code = 0;
  const uint8_t euro[] = {0xE2, 0x82, 0xAC, 0};
  EXPECT_EQ(utf8DecodeChar(&code, euro), 3);
  EXPECT_EQ(code, 0x20AC);
  for (uint8_t b : {uint8_t(0x80), uint8_t(0xBF), uint8_t(0xFE), uint8_t(0xFF)}) {
    const uint8_t lone[] = {b, 0};
    EXPECT_EQ(utf8DecodeChar(&code, lone), 8) << int(b);
  }
  EXPECT_EQ(utf8DecodeChar(nullptr, euro), -1);
  uint8_t out[3];
  EXPECT_EQ(utf8EncodeChar(out, 0), -1);
  EXPECT_EQ(utf8EncodeChar(out, 'A'), 1);
  EXPECT_EQ(utf8EncodeChar(out, 0xE9), 2);
  EXPECT_EQ(out[0], 0xC3);
  EXPECT_EQ(out[1], 0xA9);
  EXPECT_EQ(utf8EncodeChar(out, 0x20AC), 3);
  EXPECT_EQ(std::memcmp(out, euro, 3), 0);

  char local[16];
  EXPECT_EQ(utf8ToLocal("a\x80"
                        "b\xC3\xA9",
                        local, sizeof(local)),
            4u);
  EXPECT_STREQ(local, "ab\xC3\xA9");
  EXPECT_EQ(localToUtf8String("\xC3\xA9t\xC3\xA9"), QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
}

TEST(TextRoutinesTest, FixedTextTables) {
  EXPECT_EQ(playbackTipText(7, 99), "Tip.Playback or download error!");
  EXPECT_EQ(playbackTipText(403, 2), "Tip.The channel is opened!");
  EXPECT_EQ(playbackTipText(403, 3), "Tip.Open file failed!");
  EXPECT_EQ(playbackTipText(403, 4), "Tip.No power!");
  EXPECT_EQ(playbackTipText(403, 5), "Tip.The device is removed!");
  EXPECT_EQ(playbackTipText(403, 9), "Tip.Unknown error!");
  EXPECT_TRUE(playbackTipText(404, 2).isEmpty());

  for (int code = 0; code < 5; ++code) {
    QString text;
    ASSERT_TRUE(processCommandText(code, text));
    EXPECT_TRUE(text.endsWith('\n'));
    int back = -1;
    ASSERT_TRUE(processCommandCode(text, back));
    EXPECT_EQ(back, code);
  }
  QString text = "kept";
  EXPECT_FALSE(processCommandText(5, text));
  EXPECT_EQ(text, "kept");
  int code = 42;
  EXPECT_FALSE(processCommandCode("qprocess::start", code)) << "the line feed is part of the text";
  EXPECT_EQ(code, 42);
  QString t;
  processCommandText(2, t);
  EXPECT_EQ(t, "qprocess::resum\n");
}

TEST(TextRoutinesTest, DateFieldsStepOneCalendarDay) {
  DateTimeFields in;
  in.year = 2024;
  in.month = 2;
  in.day = 28;
  in.unused = 77;
  in.hour = 13;
  in.minute = 14;
  in.second = 15;
  DateTimeFields out;
  EXPECT_EQ(nextDayFields(in, &out), 0);
  EXPECT_EQ(out.year, 2024);
  EXPECT_EQ(out.month, 2);
  EXPECT_EQ(out.day, 29);
  EXPECT_EQ(out.hour, 13);
  EXPECT_EQ(out.minute, 14);
  EXPECT_EQ(out.second, 15);
  in.year = 2023;
  nextDayFields(in, &out);
  EXPECT_EQ(out.month, 3);
  EXPECT_EQ(out.day, 1);
  in.month = 12;
  in.day = 31;
  nextDayFields(in, &out);
  EXPECT_EQ(out.year, 2024);
  EXPECT_EQ(out.month, 1);
  EXPECT_EQ(out.day, 1);

  DateTimeFields now;
  localTimeFields(&now, 1700000000);
  EXPECT_EQ(timeFromFields(now), 1700000000);
}

TEST(TextRoutinesTest, DrainTakesOnlyWhatIsAvailable) {
  QSemaphore sem(3);
  EXPECT_EQ(drainSemaphore(sem), 3);
  EXPECT_EQ(sem.available(), 0);
  EXPECT_EQ(drainSemaphore(sem), 0);
}

// Byte runs that look like characters but are not well-formed UTF-8
// (overlong forms, surrogates, code points above U+10FFFF) are never passed
// on as characters: a local copy skips them, a field copy keeps the bytes but
// never counts them as one character that must not be split.
TEST(TextRoutinesTest, OnlyWellFormedCharactersCountAsCharacters) {
  const struct {
    const char* text;
    const char* local;
  } cases[] = {
      {"a\xE0\x80\x80z", "az"},                      // overlong three-byte NUL
      {"a\xC0\xAFz", "az"},                          // overlong "/"
      {"a\xED\xA0\x80z", "az"},                      // a surrogate
      {"a\xF4\x90\x80\x80z", "az"},                  // above U+10FFFF
      {"a\xF0\x9F\x98\x80z", "a\xF0\x9F\x98\x80z"},  // a real four-byte character
      {"a\xED\x9F\xBFz", "a\xED\x9F\xBFz"},          // U+D7FF, just below the surrogates
  };
  for (const auto& c : cases) {
    char local[16];
    utf8ToLocal(c.text, local, sizeof(local));
    EXPECT_STREQ(local, c.local) << c.text;
  }
  // The stray bytes of an overlong form are copied one by one, so a field
  // may end between them.
  char field[4];
  EXPECT_EQ(copyUtf8ToField(QByteArray("a\xE0\x80\x80"), field, sizeof(field)), 3u);
}
