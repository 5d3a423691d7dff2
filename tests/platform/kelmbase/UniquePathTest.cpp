// The byte form of the numbered file name: how it joins folder and name, and
// that a name's bytes go through as they are.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kelmbase/UniquePath.h"

namespace {

class UniquePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/unique-path-XXXXXX";
    ASSERT_TRUE(::mkdtemp(name));
    m_folder = name;
  }
  void TearDown() override {
    for (const std::string& f : m_made) std::remove(f.c_str());
    ::rmdir(m_folder.c_str());
  }
  void make(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fclose(f);
    m_made.push_back(path);
  }
  std::string m_folder;
  std::vector<std::string> m_made;
};

TEST_F(UniquePathTest, JoinsTheFolderOnceAndKeepsTheNamesBytes) {
  EXPECT_EQ(kelmbase::uniquePath(m_folder + "/", "ch01_1", ".h264"), m_folder + "/ch01_1.h264");
  EXPECT_EQ(kelmbase::uniquePath("", "ch01_1", ".h264"), "ch01_1.h264");
  // A name that is no UTF-8 is numbered as it is, byte for byte.
  const std::string odd = "cam\xE9";
  make(m_folder + "/" + odd + ".h264");
  EXPECT_EQ(kelmbase::uniquePath(m_folder, odd, ".h264"), m_folder + "/" + odd + "_2.h264");
  // A link that leads nowhere holds its name, and so does a name handed out.
  ASSERT_EQ(::symlink((m_folder + "/nowhere").c_str(), (m_folder + "/x.bmp").c_str()), 0);
  m_made.push_back(m_folder + "/x.bmp");
  EXPECT_EQ(kelmbase::uniquePath(m_folder, "x", ".bmp",
                                 [&](const std::string& p) { return p == m_folder + "/x_2.bmp"; }),
            m_folder + "/x_3.bmp");
}

}  // namespace
