#include <gtest/gtest.h>

#include <QByteArray>
#include <cstring>

#include "kelmconf/BlowfishCipher.h"

namespace {
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }
const uint8_t* bytes(const QByteArray& b) { return reinterpret_cast<const uint8_t*>(b.constData()); }
}  // namespace

TEST(BlowfishCipherTest, EcbReproducesThePublishedVectors) {
  const struct {
    const char* key;
    const char* plain;
    const char* cipher;
  } vectors[] = {
      {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
      {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
      {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
      {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
      {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
      {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
      {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
  };
  for (const auto& v : vectors) {
    const QByteArray key = hex(v.key), plain = hex(v.plain);
    BlowfishCipher bf(bytes(key), 8);
    ASSERT_TRUE(bf.isValid());
    uint8_t out[8];
    ASSERT_TRUE(bf.encrypt(bytes(plain), out, 8, BlowfishCipher::ECB));
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(out), 8).toHex().toUpper(), QByteArray(v.cipher)) << v.key;
    uint8_t back[8];
    ASSERT_TRUE(bf.decrypt(out, back, 8, BlowfishCipher::ECB));
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(back), 8), plain);
  }
}

TEST(BlowfishCipherTest, OnlyWholeBlocksAreTransformed) {
  const QByteArray key = hex("0123456789ABCDEF");
  BlowfishCipher bf(bytes(key), 8);
  uint8_t in[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  uint8_t out[12];
  std::memset(out, 0xAA, sizeof(out));
  ASSERT_TRUE(bf.encrypt(in, out, 12, BlowfishCipher::ECB));
  for (int i = 8; i < 12; ++i) EXPECT_EQ(out[i], 0xAA);
  uint8_t single[8];
  bf.encrypt(in, single, 8, BlowfishCipher::ECB);
  EXPECT_EQ(std::memcmp(out, single, 8), 0);
}

TEST(BlowfishCipherTest, ChainedModesRoundTripAndRestartFromTheInitialBlock) {
  const QByteArray key = hex("FEDCBA9876543210");
  const uint8_t iv[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  for (int mode : {BlowfishCipher::CBC, BlowfishCipher::CFB}) {
    BlowfishCipher bf(bytes(key), 8, iv);
    uint8_t plain[24];
    std::memset(plain, 0x33, sizeof(plain));  // three equal blocks
    uint8_t c1[24], c2[24], back[24];
    ASSERT_TRUE(bf.encrypt(plain, c1, 24, mode));
    ASSERT_TRUE(bf.encrypt(plain, c2, 24, mode));
    EXPECT_EQ(std::memcmp(c1, c2, 24), 0) << "every call starts from the initial chain, mode " << mode;
    EXPECT_NE(std::memcmp(c1, c1 + 8, 8), 0) << "equal blocks differ once chained, mode " << mode;
    ASSERT_TRUE(bf.decrypt(c1, back, 24, mode));
    EXPECT_EQ(std::memcmp(back, plain, 24), 0) << "mode " << mode;
    uint8_t inPlace[24];
    std::memcpy(inPlace, c1, 24);
    ASSERT_TRUE(bf.decryptInPlace(inPlace, 24, mode));
    EXPECT_EQ(std::memcmp(inPlace, plain, 24), 0) << "mode " << mode;
  }
}

TEST(BlowfishCipherTest, BadKeysAndModesAreRefused) {
  const uint8_t shortKey[3] = {1, 2, 3};
  BlowfishCipher tooShort(shortKey, 3);
  EXPECT_FALSE(tooShort.isValid());
  uint8_t block[8] = {};
  EXPECT_FALSE(tooShort.encrypt(block, block, 8, BlowfishCipher::ECB));

  uint8_t longKey[80];
  for (int i = 0; i < 80; ++i) longKey[i] = uint8_t(i);
  BlowfishCipher cut(longKey, 80), exact(longKey, 56);
  ASSERT_TRUE(cut.isValid());
  uint8_t a[8] = {}, b[8] = {};
  cut.encrypt(block, a, 8, BlowfishCipher::ECB);
  exact.encrypt(block, b, 8, BlowfishCipher::ECB);
  EXPECT_EQ(std::memcmp(a, b, 8), 0) << "keys are cut to 56 bytes";
  EXPECT_FALSE(exact.encrypt(block, a, 8, 3));
}
