// Stored passwords of the program: the engine's routines and key setting.
#include <array>

#include "core/settings/StoredPassword.h"
#include "gtest/gtest.h"
#include "kelmconf/PasswordCodec.h"
#include "kelmconf/SecuritySettings.h"

namespace {
// The security settings are shared by the whole process, so defaults are put back before and after
// each test. Otherwise the key set by one test would change the texts of the next.
class StoredPasswordTest : public ::testing::Test {
 protected:
  void SetUp() override { SecuritySettings::set(SecuritySettingsValues{}); }
  void TearDown() override { SecuritySettings::set(SecuritySettingsValues{}); }
};
}  // namespace

TEST_F(StoredPasswordTest, RoundTripsAndAgreesWithTheEngine) {
  // The lengths sit around the block size of 8 bytes: 0, 7 and 8 bytes, a text whose UTF-8 form is
  // longer than its character count, and 95.
  for (const QString& password : {QString(), QStringLiteral("1234567"), QStringLiteral("12345678"),
                                  QStringLiteral("pässwörd-ünïcode"), QString(95, QLatin1Char('x'))}) {
    const QString stored = StoredPassword::encode(password);
    ASSERT_FALSE(stored.isEmpty());
    // Padding adds at least one byte, so a full block grows by another: 7 bytes give 16 digits, 8
    // give 32, and 95 give 12 blocks or 192 digits.
    EXPECT_EQ(stored.size(), 16 * (password.toUtf8().size() / 8 + 1));
    EXPECT_EQ(StoredPassword::decode(stored), password);
    // The engine's own routine gives and reads the same text.
    std::array<char, 256> engine{};
    ASSERT_TRUE(blowfishEncryptHex(password.toUtf8().constData(), engine.data(), engine.size()));
    EXPECT_EQ(QString::fromLatin1(engine.data()), stored);
  }
}

TEST_F(StoredPasswordTest, MalformedAndOverlongTextsAreRefused) {
  // In turn: lower-case digits, too few digits, 24 digits where whole blocks need a multiple of
  // 16, and 16 characters that are not all hexadecimal.
  for (const char* text : {"abcdefabcdefabcd", "ABC", "0123456789ABCDEF01234567", "XYZ0123456789ABC"})
    EXPECT_FALSE(StoredPassword::decode(QString::fromLatin1(text)).has_value()) << text;
  // 400 digits are 25 whole blocks in upper case, so it is the length alone that is refused.
  EXPECT_FALSE(StoredPassword::decode(QString(400, QLatin1Char('A'))).has_value());
  // One byte more than the longest password of the round trip; encode reports the refusal as an
  // empty text.
  EXPECT_TRUE(StoredPassword::encode(QString(96, QLatin1Char('x'))).isEmpty());
}

TEST_F(StoredPasswordTest, TheKeyComesFromTheSharedSetting) {
  const QString before = StoredPassword::encode(QStringLiteral("secret"));
  SecuritySettingsValues values;
  values.keys.user = {1, 2, 3, 4, 5, 6, 7, 8};
  SecuritySettings::set(values);
  const QString after = StoredPassword::encode(QStringLiteral("secret"));
  // The same password under another key must give another text, which shows that encode takes the
  // key at the time of the call.
  EXPECT_NE(before, after);
  EXPECT_EQ(StoredPassword::decode(after), QStringLiteral("secret"));
}
