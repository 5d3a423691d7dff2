#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <string>

#include "kelmconf/BlowfishCipher.h"
#include "kelmconf/PasswordCodec.h"
#include "kelmconf/SecuritySettings.h"

namespace {
// Restores the process-wide settings after each test.
class PasswordCodecTest : public ::testing::Test {
 protected:
  void SetUp() override { SecuritySettings::set(SecuritySettingsValues{}); }
  void TearDown() override { SecuritySettings::set(SecuritySettingsValues{}); }
};

QByteArray ecbHex(const PasswordKey& key, const QByteArray& plain) {
  BlowfishCipher bf(key.data(), key.size());
  QByteArray out(plain.size(), '\0');
  bf.encrypt(reinterpret_cast<const uint8_t*>(plain.constData()), reinterpret_cast<uint8_t*>(out.data()),
             size_t(plain.size()), BlowfishCipher::ECB);
  return out.toHex().toUpper();
}

std::string encodeDevice(const char* text) {
  char out[512] = {};
  EXPECT_TRUE(encryptPasswordHex(text, out, sizeof(out), true));
  return out;
}
}  // namespace

TEST_F(PasswordCodecTest, EmptyPasswordIsOneEncryptedZeroBlock) {
  const PasswordKeys keys;
  const std::string stored = encodeDevice("");
  EXPECT_EQ(stored.size(), 16u);
  EXPECT_EQ(QByteArray::fromStdString(stored), ecbHex(keys.device, QByteArray(8, '\0')));
  char out[64];
  std::memset(out, 'x', sizeof(out));
  ASSERT_TRUE(decryptPasswordHex(stored.c_str(), out, sizeof(out), true));
  EXPECT_STREQ(out, "");
}

TEST_F(PasswordCodecTest, StoredLengthGrowsByOneBlockPastEachMultipleOfEight) {
  const struct {
    int length;
    size_t digits;
  } cases[] = {{0, 16}, {7, 16}, {8, 32}, {15, 32}, {16, 48}, {63, 128}};
  for (const auto& c : cases) {
    const std::string password(size_t(c.length), 'p');
    const std::string stored = encodeDevice(password.c_str());
    EXPECT_EQ(stored.size(), c.digits) << c.length;
    EXPECT_EQ(stored.size(), storedPasswordHexLength(size_t(c.length)));
    EXPECT_EQ(stored.find_first_of("abcdef"), std::string::npos) << "upper-case only";
    char out[128] = {};
    ASSERT_TRUE(decryptPasswordHex(stored.c_str(), out, sizeof(out), true));
    EXPECT_EQ(std::string(out), password);
  }
}

TEST_F(PasswordCodecTest, MalformedTextIsRefusedAndTheOutputKept) {
  const std::string good = encodeDevice("secret");
  std::string lower = good;
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  const std::string bad[] = {good.substr(0, 15), lower, good.substr(0, 14), "GG" + good.substr(2),
                             good + "0"};
  for (const std::string& text : bad) {
    char out[64];
    std::strcpy(out, "unchanged");
    EXPECT_FALSE(decryptPasswordHex(text.c_str(), out, sizeof(out), true)) << text;
    EXPECT_STREQ(out, "unchanged");
    EXPECT_FALSE(blowfishDecryptHex(text.c_str(), out, sizeof(out))) << text;
    EXPECT_STREQ(out, "unchanged");
  }
}

TEST_F(PasswordCodecTest, CipherBytesWithAZeroStillDecode) {
  // Find a password whose encrypted form holds a zero byte.
  const PasswordKeys keys;
  for (int i = 0; i < 5000; ++i) {
    const QByteArray password = "pw" + QByteArray::number(i);
    const QByteArray stored = encodePasswordHex(password, keys.user);
    if (!QByteArray::fromHex(stored).contains('\0')) continue;
    char out[64] = {};
    ASSERT_TRUE(blowfishDecryptHex(stored.constData(), out, sizeof(out)));
    EXPECT_EQ(QByteArray(out), password);
    return;
  }
  FAIL() << "no password with a zero cipher byte found";
}

TEST_F(PasswordCodecTest, KeysAreSeparateAndComeFromTheSettings) {
  const PasswordKeys defaults;
  char dev[64] = {}, alt[64] = {}, user[64] = {};
  encryptPasswordHex("same", dev, sizeof(dev), true);
  encryptPasswordHex("same", alt, sizeof(alt), false);
  blowfishEncryptHex("same", user, sizeof(user));
  EXPECT_EQ(QByteArray(dev), encodePasswordHex("same", defaults.device));
  EXPECT_EQ(QByteArray(alt), encodePasswordHex("same", defaults.alternate));
  EXPECT_EQ(QByteArray(user), encodePasswordHex("same", defaults.user));
  EXPECT_STRNE(dev, alt);
  EXPECT_STRNE(dev, user);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile ini(dir.filePath("config.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[security]\nuserpasswordkey=0011223344556677\nDevicePasswordKey=not-hex\n");
  ini.close();
  const SecuritySettingsValues read = SecuritySettings::readFrom(ini.fileName());
  EXPECT_EQ(read.keys.user, (PasswordKey{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}));
  EXPECT_EQ(read.keys.device, defaults.device) << "a malformed key falls back to the default";
  EXPECT_EQ(read.defaultUserName, "admin");
  EXPECT_EQ(read.adminName, "admin");
  EXPECT_TRUE(read.initialAdminPassword.isEmpty());

  SecuritySettings::set(read);
  char custom[64] = {};
  blowfishEncryptHex("same", custom, sizeof(custom));
  EXPECT_STRNE(custom, user);
  char back[64] = {};
  ASSERT_TRUE(blowfishDecryptHex(custom, back, sizeof(back)));
  EXPECT_STREQ(back, "same");
}

TEST_F(PasswordCodecTest, OutputBuffersAreNeverOverrun) {
  char small[16];
  std::strcpy(small, "keep");
  EXPECT_FALSE(encryptPasswordHex("", small, sizeof(small), true)) << "16 digits need 17 bytes";
  EXPECT_STREQ(small, "keep");
  const std::string stored = encodeDevice(std::string(40, 'a').c_str());
  char out[40];
  std::strcpy(out, "keep");
  EXPECT_FALSE(decryptPasswordHex(stored.c_str(), out, sizeof(out), true)) << "40 bytes + zero do not fit";
  EXPECT_STREQ(out, "keep");
  EXPECT_FALSE(encryptPasswordHex(nullptr, out, sizeof(out), true));
  EXPECT_FALSE(blowfishDecryptHex(nullptr, out, sizeof(out)));
}
