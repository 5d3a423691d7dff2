// A stored time read into a record's fields: the same from the file's
// UTF-8 bytes as from UTF-16 text, and nothing from a text that is no
// valid date and time.
#include <QString>
#include <algorithm>
#include <cstring>
#include <iterator>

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
