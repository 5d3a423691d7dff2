// devicesim's record catalogue: what a search of each SDK file type finds
// (minute files, key and analysis clips, JPEG picture records), where a
// one-second picture lies against the asked range and the pages, and that
// every name found leads back to its own record and no other.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "RecordCatalogue.h"

namespace {

using devicesim::RecordCatalogue;
using devicesim::RecordFile;

constexpr std::time_t kMinute = RecordCatalogue::kFileSeconds;

class RecordCatalogueTest : public ::testing::Test {
 protected:
  // A moment well inside the catalogue at the start of a ten-minute block.
  std::time_t blockStart() const {
    const std::time_t block = RecordCatalogue::kSetMinutes * kMinute;
    return catalogue.first() - catalogue.first() % block + 2 * block;
  }

  RecordCatalogue catalogue{2, 1765432109};
};

std::vector<std::string> names(const std::vector<RecordFile>& files) {
  std::vector<std::string> out;
  for (const RecordFile& f : files) out.push_back(f.name);
  return out;
}

TEST_F(RecordCatalogueTest, EveryFileTypeFindsItsOwnRecordsOnly) {
  struct Case {
    int fileType;
    const char* text;  // the condition's second text
    size_t count;      // in one hour
    char tag;          // 0: the minute rhythm's tags
    bool picture;
  };
  const Case cases[] = {
      {0, "", 60, 0, false},   {1, "", 10, 'A', false}, {2, "", 10, 'M', false},     {3, "", 30, 'R', false},
      {4, "", 10, 'H', false}, {5, "", 6, 'K', false},  {18, "h264", 6, 'I', false}, {18, "", 6, 'I', false},
      {10, "", 60, 0, true},   {11, "", 10, 'A', true}, {12, "", 10, 'M', true},     {13, "", 30, 'R', true},
      {14, "", 10, 'H', true}, {15, "", 6, 'K', true},  {18, "jpg", 6, 'I', true},   {6, "", 0, 0, false},
      {7, "", 0, 0, false},    {16, "", 0, 0, false},   {17, "", 0, 0, false},       {19, "", 0, 0, false},
      {-1, "", 0, 0, false},
  };
  const std::time_t begin = blockStart();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fileType) + "/" + c.text);
    const auto found = catalogue.search(1, c.fileType, begin, begin + 60 * kMinute, 64, c.text);
    ASSERT_EQ(found.size(), c.count);
    for (const RecordFile& f : found) {
      EXPECT_EQ(f.channel, 1);
      EXPECT_EQ(f.picture, c.picture) << f.name;
      EXPECT_EQ(f.end - f.begin, c.picture ? 1 : kMinute) << f.name;
      const std::string suffix = c.picture ? ".jpg" : ".h264";
      EXPECT_EQ(f.name.substr(f.name.size() - suffix.size()), suffix) << f.name;
      if (c.tag) { EXPECT_EQ(f.tag, c.tag) << f.name; }
      EXPECT_NE(f.name.find(std::string("[") + f.tag + "]"), std::string::npos) << f.name;
      // Key and analysis records keep to their minute of every ten.
      const std::time_t minuteOfTen = (f.begin / kMinute) % RecordCatalogue::kSetMinutes;
      if (f.tag == 'K' || f.tag == 'I') {
        EXPECT_EQ(minuteOfTen, f.tag == 'K' ? RecordCatalogue::kKeyMinute : RecordCatalogue::kAnalysisMinute);
      }
      RecordFile back;
      ASSERT_TRUE(catalogue.findByName(f.name, back)) << f.name;
      EXPECT_EQ(back.name, f.name);
      EXPECT_EQ(back.begin, f.begin);
      EXPECT_EQ(back.picture, f.picture);
    }
  }
}

TEST_F(RecordCatalogueTest, TheAllSearchesListTheMinuteRhythmOnly) {
  const std::time_t begin = blockStart();
  for (int all : {0, RecordCatalogue::kAllPicturesFileType}) {
    std::vector<std::string> byType;
    for (int type = all + 1; type <= all + 4; ++type) {
      const auto part = names(catalogue.search(0, type, begin, begin + 60 * kMinute, 64));
      byType.insert(byType.end(), part.begin(), part.end());
    }
    std::sort(byType.begin(), byType.end());
    EXPECT_EQ(names(catalogue.search(0, all, begin, begin + 60 * kMinute, 64)), byType) << all;
  }
}

TEST_F(RecordCatalogueTest, AOneSecondPictureIsFoundOnlyByARangeThatHoldsIt) {
  // The minute's picture lies at its 30th second.
  struct Case {
    int from, to;  // seconds from the minute's start
    size_t count;
  };
  const Case cases[] = {{30, 31, 1}, {29, 31, 1}, {0, 30, 0}, {31, 90, 0}, {31, 91, 1}, {0, 60, 1}};
  const std::time_t minute = blockStart();
  for (const Case& c : cases) {
    const auto found =
        catalogue.search(0, RecordCatalogue::kAllPicturesFileType, minute + c.from, minute + c.to, 64);
    EXPECT_EQ(found.size(), c.count) << c.from << ".." << c.to;
  }
}

TEST_F(RecordCatalogueTest, PicturePagesContinueAfterTheLastOneWithoutRepeats) {
  const std::time_t begin = blockStart();
  const std::time_t end = begin + 120 * kMinute;
  std::vector<std::string> all;
  std::time_t from = begin;
  std::vector<size_t> pages;
  for (int call = 0; call < 4; ++call) {
    const auto page = catalogue.search(0, RecordCatalogue::kAllPicturesFileType, from, end, 64);
    pages.push_back(page.size());
    for (const RecordFile& f : page) all.push_back(f.name);
    if (page.size() < 64) break;
    from = page.back().end;  // as the engine goes on
  }
  EXPECT_EQ(pages, (std::vector<size_t>{64, 56}));
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 120u);
}

TEST_F(RecordCatalogueTest, NamesThatNoRecordHasAreNotFound) {
  const std::time_t begin = blockStart();
  // A regular file away from the key minute.
  const RecordFile regular = catalogue.search(0, 3, begin + 2 * kMinute, begin + 10 * kMinute, 1).at(0);
  const RecordFile picture = catalogue.search(0, 13, begin, begin + kMinute * 10, 1).at(0);
  auto swapped = [](std::string name, const std::string& from, const std::string& to) {
    return name.replace(name.find(from), from.size(), to);
  };
  const std::string wrong[] = {
      swapped(regular.name, "[R]", "[K]"),     // not a key minute
      swapped(regular.name, ".h264", ".jpg"),  // no picture at the file's second
      swapped(picture.name, ".jpg", ".h264"),
      swapped(regular.name, "/000/", "/002/"),  // beyond the device's channels
      swapped(regular.name, "/000/", "/-01/"),
      "/sim/1999-01-01/000/10.00.00-10.01.00[R][@0][0].h264",  // before the catalogue
      "/sim/garbage",
      "",
  };
  for (const std::string& name : wrong) {
    RecordFile out;
    EXPECT_FALSE(catalogue.findByName(name, out)) << name;
  }
}

}  // namespace
