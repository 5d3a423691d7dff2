#include <gtest/gtest.h>

#include <QString>

#include "kelmconf/PathSanitizer.h"

TEST(PathSanitizerTest, RefusesNamesThatLeaveTheirFolder) {
  const struct {
    const char* name;
    bool safe;
  } cases[] = {
      {"admin", true},    {"Operator 2", true}, {"caf\xC3\xA9", true}, {"..hidden..", true},
      {"", false},        {".", false},         {"..", false},         {"a/b", false},
      {"../etc", false},  {"a\\b", false},      {"tab\there", false},  {"line\nbreak", false},
      {"del\x7F", false}, {"bad\xC3", false},
  };
  for (const auto& c : cases) { EXPECT_EQ(PathSanitizer::isSafeComponent(c.name), c.safe) << c.name; }
  EXPECT_FALSE(PathSanitizer::isSafeComponent(static_cast<const char*>(nullptr)));
  EXPECT_FALSE(PathSanitizer::isSafeComponent(QString(300, QLatin1Char('a'))));
  EXPECT_FALSE(PathSanitizer::isSafeComponent(QString::fromUtf16(u"nul\u0000x", 5)));
}

// Whatever name comes in, the result is one safe component or the fallback,
// and safe names come back unchanged.
TEST(PathSanitizerTest, SafeComponentReplacesWhatWouldLeaveTheFolder) {
  const QString fallback = QStringLiteral("unnamed");
  const struct {
    QString name;
    QString expected;
  } cases[] = {
      {QStringLiteral("Front door"), QStringLiteral("Front door")},
      {QStringLiteral("../x"), QStringLiteral(".._x")},
      {QStringLiteral("a\\b/c"), QStringLiteral("a_b_c")},
      {QStringLiteral("tab\there"), QStringLiteral("tab_here")},
      {QString::fromUtf16(u"nul\u0000x", 5), QStringLiteral("nul_x")},
      {QString(), fallback},
      {QStringLiteral("."), fallback},
      {QStringLiteral(".."), fallback},
  };
  for (const auto& c : cases) {
    const QString out = PathSanitizer::safeComponent(c.name, fallback);
    EXPECT_EQ(out, c.expected) << c.name.toStdString();
    EXPECT_TRUE(PathSanitizer::isSafeComponent(out)) << c.name.toStdString();
  }
  // A long name of four-byte characters is cut to the limit on a character
  // boundary, never between the halves of a surrogate pair.
  QString longName;
  for (int i = 0; i < 100; ++i) longName += QString::fromUtf8("\xF0\x9F\x98\x80");
  const QString cut = PathSanitizer::safeComponent(longName, fallback);
  EXPECT_LE(cut.toUtf8().size(), PathSanitizer::kMaxComponentBytes);
  EXPECT_EQ(cut.toUtf8().size() % 4, 0);
  EXPECT_FALSE(cut.back().isHighSurrogate());
  EXPECT_TRUE(PathSanitizer::isSafeComponent(cut));
}
