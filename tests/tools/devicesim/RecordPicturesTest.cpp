// devicesim's picture records over the SDK: a picture search answers JPEG
// records, a download writes the JPEG the device served (its SHA-256 in the
// read-back) at the main stream's size, every picture differs, a picture is
// never played, and the analysis search tells pictures from clips by its text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "JpegSize.h"
#include "RecordCatalogue.h"
#include "RecordPictures.h"
#include "WaitFor.h"
#include "devicesim/DeviceSim.h"
#include "vornet/KestoSdk.h"

namespace {

using devicesim::RecordCatalogue;

// A condition's date and time words of a moment (local time).
void setFields(int32_t (&f)[6], std::time_t t) {
  // Fills the six words in the order year, month, day, hour, minute, second. The parameter is a
  // reference to an array of exactly six, so a field of another length doesn't compile.
  const SdkDateTime d = RecordCatalogue::toDateTime(t);
  const int32_t v[6] = {d.year, d.month, d.day, d.hour, d.minute, d.second};
  std::copy(v, v + 6, f);
}

std::time_t toTime(const SdkDateTime& d) { return RecordCatalogue::toTime(d); }

// Shared between the SDK's position callback and the waiting test, hence the atomics. It must
// outlive the download, because the SDK is handed its address.
struct Downloaded {
  std::atomic<bool> ended{false};
  std::atomic<int> failure{0};
};

// A negative current is a signal and not a position: -1 is the end, -2 a failure with its error
// code in total. Ordinary progress is ignored.
void onPosition(int32_t, int32_t total, int32_t current, void* user) {
  auto* d = static_cast<Downloaded*>(user);
  if (current == -1) d->ended = true;
  if (current == -2) d->failure = total;
}

class RecordPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    kelmtest::DeviceSim::Options o;
    o.main = "320x240@25";  // pictures follow the main stream's size
    std::string error;
    ASSERT_TRUE(sim.start(o, &error)) << error;
    ASSERT_NE(KESTO_Init(nullptr, nullptr), 0);
    SdkDeviceInfo info{};
    int err = 0;
    h = KESTO_Login("127.0.0.1", sim.devicePort(1), "admin", "", &info, &err, KESTO_LOGIN_DIRECT);
    ASSERT_GT(h, 0) << err;
    const std::time_t now = std::time(nullptr);
    // Rounded down to a whole minute, three hours back: 1765432109 becomes 1765432080 and then
    // 1765421280. Whole minutes make a search of n minutes hold n complete ones, and even the
    // longest search here, 30 minutes, lies in the past.
    start = now - now % 60 - 3 * 3600;
  }
  void TearDown() override {
    // The SDK is shut down first, while the device it is logged in to is still running.
    KESTO_Cleanup();
    sim.stop();
  }

  // Answers one page of at most 64 records, beginning at start. A failed search gives an empty
  // list, just like one that found nothing, so callers check the count.
  std::vector<SdkFileRecord> find(int fileType, const char* text, int minutes) {
    SdkFindCondition c{};
    c.fileType = fileType;
    // The condition was zeroed, so copying at most one character less than the field leaves the
    // terminating zero in place.
    std::strncpy(c.text2, text, sizeof c.text2 - 1);
    setFields(c.begin, start);
    setFields(c.end, start + minutes * 60);
    std::vector<SdkFileRecord> page(64);
    int count = 0;
    // The buffer's size is passed in bytes, not in records; count comes back in records and trims
    // the page below.
    if (KESTO_FindFile(h, &c, page.data(), uint32_t(page.size() * sizeof(SdkFileRecord)), &count, 5000) != 1)
      return {};
    page.resize(size_t(count));
    return page;
  }

  // Downloads a record into a file and answers its bytes ("" when it failed).
  std::string download(const SdkFileRecord& file, Downloaded& d) {
    // The counter separates downloads within a process and the process id separates processes.
    const std::string path =
        ::testing::TempDir() + "/picture_" + std::to_string(::getpid()) + "_" + std::to_string(++m_files);
    const int32_t handle = KESTO_DownloadByFile(h, &file, path.c_str(), &onPosition, &d, 0);
    if (handle <= 0) return {};
    // Ends on success, on failure or when waitUntil gives up; only success lets the bytes through
    // at the end.
    const bool ended = kelmtest::waitUntil([&] { return d.ended || d.failure != 0; });
    // Stopped before the file is read and before d can go out of scope in the caller, so that
    // neither is still in use by the download.
    KESTO_StopDownload(handle);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return ended && d.ended ? bytes : std::string();
  }

  kelmtest::DeviceSim sim;
  int32_t h = 0;
  std::time_t start = 0;
  int m_files = 0;
};

TEST_F(RecordPictures, ADownloadedPictureIsTheJpegTheDeviceServed) {
  const auto pictures = find(RecordCatalogue::kAllPicturesFileType, "", 10);
  // One picture for each of the ten minutes.
  ASSERT_EQ(pictures.size(), 10u);
  for (const SdkFileRecord& p : pictures) {
    EXPECT_GT(p.size, 0);
    EXPECT_EQ(toTime(p.end) - toTime(p.begin), 1) << p.fileName;
    EXPECT_NE(std::string(p.fileName).find(".jpg"), std::string::npos) << p.fileName;
  }
  std::string first;
  // Two neighbouring minutes, the closest pair that must still differ.
  for (size_t i : {size_t(2), size_t(3)}) {
    Downloaded d;
    const std::string jpeg = download(pictures[i], d);
    ASSERT_FALSE(jpeg.empty()) << pictures[i].fileName << " failure " << d.failure;
    EXPECT_EQ(simtest::jpegSize(jpeg), std::make_pair(320, 240));
    kelmtest::DeviceSim::ServedDownload served;
    // The device's read-back may trail the client's end signal, so it is polled. The assignment
    // inside the condition leaves the found entry in served for the checks below.
    ASSERT_TRUE(kelmtest::waitUntil([&] {
      return (served = sim.servedDownload(1, pictures[i].fileName, toTime(pictures[i].begin))).found;
    }));
    EXPECT_EQ(served.bytes, int64_t(jpeg.size()));
    EXPECT_EQ(QCryptographicHash::hash(QByteArray::fromStdString(jpeg), QCryptographicHash::Sha256)
                  .toHex()
                  .toStdString(),
              served.sha256);
    // Each picture shows its own moment.
    if (first.empty())
      first = jpeg;
    else
      EXPECT_NE(jpeg, first);
  }
}

TEST_F(RecordPictures, APictureIsNeverPlayedAndAnInjectedFailureReachesItsDownload) {
  const auto pictures = find(RecordCatalogue::kAllPicturesFileType, "", 2);
  ASSERT_FALSE(pictures.empty());
  EXPECT_LE(KESTO_PlayBackByFile(h, &pictures[0], nullptr, nullptr, nullptr), 0);
  // Read straight after the refused call, before another SDK call can change the last error.
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_NOT_SUPPORTED);
  ASSERT_TRUE(sim.fail(1, KESTO_ERR_CONFIG_BUSY, "download"));
  const std::string path = ::testing::TempDir() + "/refused_" + std::to_string(::getpid());
  Downloaded d;
  EXPECT_LE(KESTO_DownloadByFile(h, &pictures[0], path.c_str(), &onPosition, &d, 0), 0);
  EXPECT_EQ(KESTO_GetLastError(), KESTO_ERR_CONFIG_BUSY);
  // Harmless when the refused download created no file: remove then just returns false.
  std::filesystem::remove(path);
}

TEST_F(RecordPictures, TheAnalysisSearchTellsPicturesFromClipsByItsText) {
  struct Case {
    int fileType;
    const char* text;
    const char* suffix;
    const char* tag;
  };
  const Case cases[] = {{RecordCatalogue::kAnalysisFileType, "jpg", ".jpg", "[I]"},
                        {RecordCatalogue::kAnalysisFileType, "h264", ".h264", "[I]"},
                        {RecordCatalogue::kKeyFileType, "", ".h264", "[K]"},
                        {RecordCatalogue::kKeyPicturesFileType, "", ".jpg", "[K]"}};
  for (const Case& c : cases) {
    const auto found = find(c.fileType, c.text, 30);
    // Key and analysis records each keep to one minute of every ten, so any 30 minutes in a row
    // hold exactly three, whichever minute start falls on.
    ASSERT_EQ(found.size(), 3u) << c.fileType << c.text;
    for (const SdkFileRecord& f : found) {
      const std::string name = f.fileName;
      EXPECT_EQ(name.substr(name.size() - std::strlen(c.suffix)), c.suffix) << name;
      EXPECT_NE(name.find(c.tag), std::string::npos) << name;
    }
  }
}

TEST(RecordPicturesContent, PicturesAreTheMainStreamsSizeAndTheirSizeIsKnown) {
  devicesim::StreamSetup main;
  main.width = 352;
  main.height = 288;
  const devicesim::RecordPictures pictures(main);
  devicesim::RecordFile a, b;
  a.picture = b.picture = true;
  a.begin = 1765432130;
  // The second record differs in both minute and channel, so the comparison below doesn't tell
  // which of them changed the picture.
  b.begin = a.begin + 60;
  b.channel = 1;
  const std::string first = pictures.jpegOf(a), second = pictures.jpegOf(b);
  EXPECT_EQ(simtest::jpegSize(first), std::make_pair(352, 288));
  EXPECT_NE(first, second);
  // kilobytes() is asked without naming a record, so it can only be near a given picture's size; 2
  // KB either way is accepted.
  EXPECT_NEAR(double(pictures.kilobytes()), double(first.size()) / 1024, 2.0);
  // A size no encoder takes gives no picture rather than a broken one.
  main.width = 351;
  // Built anew from the changed setup, so the result doesn't depend on whether the object above
  // keeps its own copy of main.
  EXPECT_TRUE(devicesim::RecordPictures(main).jpegOf(a).empty());
  // The size stays at 1, not 0, even though there is no picture.
  EXPECT_EQ(devicesim::RecordPictures(main).kilobytes(), 1u);
}

}  // namespace
