// The cloud import's device-password decryption: a round trip, the padding
// of a short password, and every malformed text refused without a password.
#include <gtest/gtest.h>

#include <QByteArray>

#include "api/CloudPasswordCipher.h"

namespace {

const CloudPasswordCipher::Key& testKey() {
  static const CloudPasswordCipher::Key key = CloudPasswordCipher::deriveKey("a-test-phrase-17c");
  return key;
}

TEST(CloudPasswordCipherTest, PasswordsComeBackAsTheyWere) {
  for (const QByteArray& plain : {QByteArray("abc"), QByteArray("exactly16bytes!!"), QByteArray(40, 'x')}) {
    SCOPED_TRACE(plain.toStdString());
    const QByteArray text = CloudPasswordCipher::encrypt(plain, testKey());
    QByteArray out;
    ASSERT_TRUE(CloudPasswordCipher::decrypt(text, testKey(), &out));
    EXPECT_EQ(out, plain);
  }
  // Three characters: one block whose last 13 bytes are 13.
  EXPECT_EQ(QByteArray::fromBase64(CloudPasswordCipher::encrypt("abc", testKey())).size(), 16);
}

TEST(CloudPasswordCipherTest, TheKeyDependsOnThePhrase) {
  EXPECT_NE(CloudPasswordCipher::deriveKey("one phrase"), CloudPasswordCipher::deriveKey("another one"));
  QByteArray out;
  const QByteArray text = CloudPasswordCipher::encrypt("secret", CloudPasswordCipher::deriveKey("other"));
  EXPECT_FALSE(CloudPasswordCipher::decrypt(text, testKey(), &out) && out == "secret");
}

// A cipher text whose decryption ends in the given last byte.
QByteArray withLastByte(unsigned char last) {
  // Build the plain block so that its final byte is `last`, then encrypt it
  // without the cipher's own padding by taking the first block only.
  QByteArray block(16, 'p');
  block[15] = char(last);
  const QByteArray full = QByteArray::fromBase64(CloudPasswordCipher::encrypt(block, testKey()));
  return full.left(16).toBase64();
}

TEST(CloudPasswordCipherTest, MalformedTextsGiveNoPassword) {
  const QByteArray good = CloudPasswordCipher::encrypt("abc", testKey());
  const QByteArray cases[] = {
      QByteArray(),                                      // empty
      QByteArray("not base64 !!"),                       // not Base64
      QByteArray(132, 'A'),                              // longer than 128 characters
      QByteArray::fromBase64(good).left(15).toBase64(),  // not a whole block
      withLastByte(0),                                   // padding 0
      withLastByte(17),                                  // padding over a block
      withLastByte(200),                                 // padding over the text
  };
  for (const QByteArray& text : cases) {
    SCOPED_TRACE(text.left(40).toStdString());
    QByteArray out("stale");
    EXPECT_FALSE(CloudPasswordCipher::decrypt(text, testKey(), &out));
    EXPECT_TRUE(out.isEmpty());
  }
  // Padding bytes that do not all carry the pad value.
  QByteArray block("abcdefghijkl\x01\x02\x03\x04", 16);
  const QByteArray text =
      QByteArray::fromBase64(CloudPasswordCipher::encrypt(block, testKey())).left(16).toBase64();
  QByteArray out;
  EXPECT_FALSE(CloudPasswordCipher::decrypt(text, testKey(), &out));
}

}  // namespace
