// A stored time read into a record's fields: the same from the file's
// UTF-8 bytes as from UTF-16 text, and nothing from a text that is no
// valid date and time.
#include <QString>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "core/logs/LogRecordText.h"
#include "gtest/gtest.h"

namespace {

TEST(LogRecordText, StoredTimesReadTheSameFromBytesAndFromUtf16) {
  struct Case {
    const char* stored;  // UTF-8
    int fields[6];       // year, month, day, hour, minute, second
  };
  const Case cases[] = {
      {"2024-03-03T10:11:12", {2024, 3, 3, 10, 11, 12}},
      {"2024-03-03 10:11:12.999 and more", {2024, 3, 3, 10, 11, 12}},
      {"2024-02-29T00:00:00", {2024, 2, 29, 0, 0, 0}},
      {"2023-02-29T00:00:00", {0, 0, 0, 0, 0, 0}},
      {"x024-03-03T10:11:12", {0, 0, 0, 0, 0, 0}},
      {"-024-03-03T10:11:12", {0, 0, 0, 0, 0, 0}},
      {"0000-03-03T10:11:12", {0, 0, 0, 0, 0, 0}},
      {"2024-03-03T10:11:1\xC2\xB2", {0, 0, 0, 0, 0, 0}},
      {"2024-03-\xE4\xB8\x80T10:11:12", {0, 0, 0, 0, 0, 0}},
      {"\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80",
       {0, 0, 0, 0, 0, 0}},
      {"2024-03-03T10:11", {0, 0, 0, 0, 0, 0}},
      {"", {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Kelm_LogInfo fromBytes{};
    Kelm_LogInfo fromText{};
    LogRecordText::storedTimeInto(std::string_view(c.stored), fromBytes);
    LogRecordText::storedTimeInto(QStringView(QString::fromUtf8(c.stored)), fromText);
    for (const Kelm_LogInfo& r : {fromBytes, fromText}) {
      const int read[6] = {r.Year, r.Month, r.Day, r.Hour, r.Minute, r.Second};
      EXPECT_TRUE(std::equal(std::begin(read), std::end(read), std::begin(c.fields)))
          << read[0] << "-" << read[1] << "-" << read[2] << " " << read[3] << ":" << read[4] << ":"
          << read[5];
    }
  }
}

// Well-formed UTF-8 is exactly what comes back unchanged from a QString:
// the export copies such text as it is and sends the rest through QString.
TEST(LogRecordText, WellFormedUtf8IsWhatAQStringGivesBackUnchanged) {
  struct Case {
    const char* name;
    std::string bytes;
    bool wellFormed;
  };
  const Case cases[] = {
      {"empty", "", true},
      {"ASCII", "plain text, long enough for whole words", true},
      {"Chinese", "\xE5\x89\x8D\xE9\x97\xA8 front", true},
      {"two bytes", "caf\xC3\xA9", true},
      {"four bytes",
       "a\xF0\x9F\x98\x80"
       "b",
       true},
      {"the last code point", "\xF4\x8F\xBF\xBF", true},
      {"noncharacters", "\xEF\xBF\xBE\xEF\xBF\xBF", true},
      {"a nul inside", std::string("a\0\xC3\xA9", 4), true},
      {"past the last code point", "\xF4\x90\x80\x80", false},
      {"a lead past F4", "\xF5\x80\x80\x80", false},
      {"a surrogate", "\xED\xA0\x80", false},
      {"overlong two bytes", "\xC0\xAF", false},
      {"overlong three bytes", "\xE0\x80\xAF", false},
      {"overlong four bytes", "\xF0\x80\x80\xAF", false},
      {"a lone continuation",
       "a\x80"
       "b",
       false},
      {"a character cut at the end", "ab\xE4\xB8", false},
      {"a character cut by ASCII", "\xE4\xB8x", false},
      {"a byte UTF-8 never uses", "\xFF", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LogRecordText::isUtf8(c.bytes), c.wellFormed);
    const QByteArray bytes = QByteArray::fromStdString(c.bytes);
    EXPECT_EQ(QString::fromUtf8(bytes).toUtf8() == bytes, c.wellFormed) << "as QString sees it";
  }
}

TEST(LogRecordText, AFieldIsCutOnACharacterBoundaryAndZeroFilled) {
  struct Case {
    std::string text;
    size_t size;
    std::string field;  // the bytes before the zeros
  };
  const Case cases[] = {
      {"abc", 8, "abc"},
      {"abcdefgh", 8, "abcdefg"},
      {"abcdef\xC3\xA9", 8, "abcdef"},
      {"abcde\xC3\xA9", 8, "abcde\xC3\xA9"},
      {"\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80", 8, "\xE4\xB8\x80\xE4\xB8\x80"},
      {"\xE4\xB8\x80", 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (int form = 0; form < 2; ++form) {
      char field[16];
      std::memset(field, 'z', sizeof field);
      if (form == 0)
        LogRecordText::toField(std::string_view(c.text), field, c.size);
      else
        LogRecordText::toField(QString::fromStdString(c.text), field, c.size);
      EXPECT_EQ(std::string(field, c.field.size()), c.field);
      EXPECT_EQ(std::string(field + c.field.size(), c.size - c.field.size()),
                std::string(c.size - c.field.size(), '\0'));
      EXPECT_EQ(field[c.size], 'z') << "never past the field";
    }
  }
}

TEST(LogRecordText, AsciiPrefixStopsAtTheFirstByteAboveSeven) {
  const std::string text = std::string(21, 'a') + "\xC3\xA9" + "bc";
  for (size_t start = 0; start <= 21; ++start) {
    SCOPED_TRACE(start);
    EXPECT_EQ(LogRecordText::asciiPrefix(std::string_view(text).substr(start)), 21 - start);
  }
  EXPECT_EQ(LogRecordText::asciiPrefix(std::string_view("plain ascii text of some length")), 31u);
  EXPECT_TRUE(LogRecordText::isAscii(""));
  EXPECT_FALSE(LogRecordText::isAscii("\x80"));
}

}  // namespace
