#include <gtest/gtest.h>

#include <string>

#include "kelmbase/JsonReader.h"

using kelmbase::JsonReader;
using kelmbase::parseJson;
using kelmbase::parseJsonObject;

namespace {

Json::Value parsed(const std::string& text) {
  Json::Value v;
  EXPECT_TRUE(parseJson(text, v)) << text;
  return v;
}

// One integer member read as int32 in a range, from a document of one member.
struct IntCase {
  const char* json;
  int32_t min, max;
  bool ok;
  int32_t expected;  // the value, or the fallback (-7) on failure
};

class JsonReaderIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(JsonReaderIntTest, ReadsOnlyIntegersOfTheRange) {
  const IntCase& c = GetParam();
  const Json::Value doc = parsed(c.json);
  JsonReader r(doc);
  EXPECT_EQ(r.getInt("ret", -7, c.min, c.max), c.expected);
  EXPECT_EQ(r.ok(), c.ok) << c.json << ": " << r.error();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonReaderIntTest,
    ::testing::Values(IntCase{R"({"ret":0})", JsonReader::kIntMin, JsonReader::kIntMax, true, 0},
                      IntCase{R"({"ret":-11301})", JsonReader::kIntMin, 0, true, -11301},
                      IntCase{R"({"ret":3.0})", JsonReader::kIntMin, JsonReader::kIntMax, true, 3},
                      IntCase{R"({})", JsonReader::kIntMin, JsonReader::kIntMax, true, -7},
                      IntCase{R"({"ret":null})", JsonReader::kIntMin, JsonReader::kIntMax, true, -7},
                      IntCase{R"({"ret":"0"})", JsonReader::kIntMin, JsonReader::kIntMax, false, -7},
                      IntCase{R"({"ret":"x"})", JsonReader::kIntMin, JsonReader::kIntMax, false, -7},
                      IntCase{R"({"ret":true})", JsonReader::kIntMin, JsonReader::kIntMax, false, -7},
                      IntCase{R"({"ret":3.5})", JsonReader::kIntMin, JsonReader::kIntMax, false, -7},
                      IntCase{R"({"ret":1e300})", JsonReader::kIntMin, JsonReader::kIntMax, false, -7},
                      IntCase{R"({"ret":4294967296})", JsonReader::kIntMin, JsonReader::kIntMax, false, -7},
                      IntCase{R"({"ret":18446744073709551615})", JsonReader::kIntMin, JsonReader::kIntMax,
                              false, -7},
                      IntCase{R"({"ret":[1]})", JsonReader::kIntMin, JsonReader::kIntMax, false, -7},
                      IntCase{R"({"ret":{}})", JsonReader::kIntMin, JsonReader::kIntMax, false, -7},
                      IntCase{R"({"ret":-1})", 0, 65535, false, -7},
                      IntCase{R"({"ret":65536})", 0, 65535, false, -7},
                      IntCase{R"({"ret":65535})", 0, 65535, true, 65535}));

TEST(JsonReaderTest, RootMustBeAnObjectOrArray) {
  for (const char* text : {"\"text\"", "12", "null", "true"}) {
    const Json::Value doc = parsed(text);
    JsonReader r(doc);
    EXPECT_FALSE(r.ok()) << text;
    // Reads after the failure still answer their fallbacks, without throwing.
    EXPECT_EQ(r.getInt("a", 5), 5);
    EXPECT_EQ(r.getString("a", "f"), "f");
  }
  const Json::Value array = parsed("[1,\"2\"]");
  JsonReader a(array);
  EXPECT_TRUE(a.ok());
  EXPECT_EQ(a.size(), 2u);
  EXPECT_EQ(a.intAt(0, -1), 1);
  EXPECT_EQ(a.intAt(5, -1), -1);  // past the end: absent
  EXPECT_TRUE(a.ok());
  EXPECT_EQ(a.intAt(1, -1), -1);
  EXPECT_FALSE(a.ok());
}

TEST(JsonReaderTest, RequiredMembersMustBeThere) {
  const Json::Value doc = parsed(R"({"a":1,"s":"t","b":false,"n":null})");
  JsonReader r(doc);
  EXPECT_EQ(r.requireInt("a"), 1);
  EXPECT_EQ(r.requireString("s"), "t");
  EXPECT_FALSE(r.requireBool("b"));
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.requireInt("n"), 0);  // null counts as missing
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error().find("\"n\""), std::string::npos) << r.error();

  JsonReader missing(doc);
  missing.requireString("nothing");
  EXPECT_FALSE(missing.ok());
}

TEST(JsonReaderTest, TextsAndBooleansAreNotConverted) {
  const Json::Value doc = parsed(R"({"s":5,"b":1,"t":"abcdef","u":"ok","f":2.5,"g":"2.5"})");
  {
    JsonReader r(doc);
    EXPECT_EQ(r.getString("s", "fb"), "fb");
    EXPECT_FALSE(r.ok());
  }
  {
    JsonReader r(doc);
    EXPECT_TRUE(r.getBool("b", true));
    EXPECT_FALSE(r.ok());
  }
  {
    JsonReader r(doc);
    EXPECT_EQ(r.getString("t", "", 5), "");  // 6 bytes, at most 5
    EXPECT_FALSE(r.ok());
  }
  {
    JsonReader r(doc);
    EXPECT_EQ(r.getString("u", "", 2), "ok");
    EXPECT_DOUBLE_EQ(r.getDouble("f", 0), 2.5);
    EXPECT_TRUE(r.ok());
    EXPECT_DOUBLE_EQ(r.getDouble("g", 1), 1);
    EXPECT_FALSE(r.ok());
  }
}

TEST(JsonReaderTest, TextWithAZeroCharacterKeepsItsLength) {
  const Json::Value doc = parsed(R"({"s":"a\u0000b"})");
  JsonReader r(doc);
  EXPECT_EQ(r.getString("s"), std::string("a\0b", 3));
}

TEST(JsonReaderTest, NestedReadersShareTheFirstFailure) {
  const Json::Value doc = parsed(R"({"info":{"analog":"4","digital":2},"list":[{"x":1},5]})");
  JsonReader r(doc);
  JsonReader info = r.object("info");
  EXPECT_EQ(info.getInt("digital", 0), 2);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(info.getInt("analog", 0), 0);
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(info.ok());
  const std::string first = r.error();
  info.fail("later");
  EXPECT_EQ(r.error(), first);  // the first failure is kept

  JsonReader fresh(doc);
  JsonReader list = fresh.array("list");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.objectAt(0).getInt("x", 0), 1);
  EXPECT_TRUE(fresh.ok());
  EXPECT_EQ(list.objectAt(1).getInt("x", 9), 9);  // a number where an object belongs
  EXPECT_FALSE(fresh.ok());
}

TEST(JsonReaderTest, WrongContainerTypesFailAndReadAsEmpty) {
  // A scalar, an array or text where an object belongs, and the reverse.
  const Json::Value doc = parsed(R"({"info":"x","obj":[1,2],"arr":{"a":1}})");
  struct Read {
    const char* what;
    bool (*run)(const JsonReader&);
  };
  const Read reads[] = {
      {"object of text", [](const JsonReader& r) { return r.object("info").size() == 0; }},
      {"object of array", [](const JsonReader& r) { return r.object("obj").getInt("a", 3) == 3; }},
      {"array of object", [](const JsonReader& r) { return r.array("arr").size() == 0; }},
      {"require absent object", [](const JsonReader& r) { return r.requireObject("none").size() == 0; }},
      {"require absent array", [](const JsonReader& r) { return r.requireArray("none").size() == 0; }},
      {"member of array", [](const JsonReader& r) { return r.array("obj").getInt("a", 4) == 4; }},
      {"element of object", [](const JsonReader& r) { return r.object("arr").intAt(0, 6) == 6; }},
  };
  for (const Read& read : reads) {
    JsonReader r(doc);
    EXPECT_TRUE(read.run(r)) << read.what;
    EXPECT_FALSE(r.ok()) << read.what;
  }
  // Absent containers read with get are empty and no failure.
  JsonReader r(doc);
  EXPECT_EQ(r.object("none").size(), 0u);
  EXPECT_EQ(r.array("none").size(), 0u);
  EXPECT_FALSE(r.has("none"));
  EXPECT_TRUE(r.has("info"));
  EXPECT_TRUE(r.ok());
}

TEST(JsonReaderTest, WideIntegersAndUnsigned) {
  const Json::Value doc = parsed(R"({"t":1700000000123,"n":-1,"u":4294967295})");
  JsonReader r(doc);
  EXPECT_EQ(r.getInt64("t", 0), 1700000000123);
  EXPECT_EQ(r.getUInt("u", 0), 4294967295u);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.getUInt("n", 7), 7u);
  EXPECT_FALSE(r.ok());
  JsonReader r2(doc);
  EXPECT_EQ(r2.getInt("t", 1), 1);
  EXPECT_FALSE(r2.ok());
}

TEST(JsonReaderTest, ParseRefusesWhatIsNotOneDocument) {
  Json::Value v;
  std::string error;
  EXPECT_FALSE(parseJson("", v, &error));
  EXPECT_FALSE(parseJson("{\"a\":", v, &error));
  EXPECT_TRUE(v.isNull());
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(parseJsonObject("[1]", v));
  EXPECT_TRUE(v.isNull());
  EXPECT_TRUE(parseJsonObject(R"({"a":[1]})", v));
  // One document: text after it is refused; white space and a field's zero bytes are not text.
  EXPECT_FALSE(parseJson(R"({"a":1} x)", v));
  EXPECT_FALSE(parseJson(R"({"a":1}{"a":2})", v));
  EXPECT_TRUE(v.isNull());
  EXPECT_TRUE(parseJsonObject("{\"a\":1}\r\n", v));
  EXPECT_TRUE(parseJsonObject(std::string_view("{\"a\":1}\0\0", 9), v));
  EXPECT_EQ(v["a"].asInt(), 1);
  // Nesting beyond the limit is refused, not recursed into (jsoncpp throws here).
  const std::string deep(std::string(kelmbase::kJsonMaxDepth * 4, '[') +
                         std::string(kelmbase::kJsonMaxDepth * 4, ']'));
  EXPECT_FALSE(parseJson(deep, v, &error));
  const std::string fine(std::string(8, '[') + std::string(8, ']'));
  EXPECT_TRUE(parseJson(fine, v));
}

}  // namespace
