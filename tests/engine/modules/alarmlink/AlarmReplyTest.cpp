// The alarm service's answer read into alarm records: members, defaults, and
// malformed answers refused whole.
#include <gtest/gtest.h>

#include <string>

#include "modules/alarmlink/AlarmReply.h"

namespace {

TEST(AlarmReply, ReadsEveryRecordWithItsDefaults) {
  const auto records = AlarmReply::parse(
      R"({"alarms": [{"state": 1, "kind": 0, "stream": 1, "channel": 3, "address": "10.0.0.5", "port": 4000,)"
      R"( "user": "admin", "password": "p"}, {}, {"state": 2}, {"state": 5, "kind": 1, "channel": 1,)"
      R"( "cloudId": "SIM0001"}]})");
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 4u);
  const AlarmRecord& a = (*records)[0];
  EXPECT_EQ(a.state, 1);
  EXPECT_EQ(a.stream, 1);
  EXPECT_EQ(a.channel, 3);
  EXPECT_EQ(a.key(), "10.0.0.5");
  EXPECT_EQ(a.port, 4000);
  EXPECT_EQ(a.user, "admin");
  EXPECT_EQ(a.password, "p");
  const Kelm_DeviceInfo d = a.deviceRecord();
  EXPECT_STREQ(d.Address, "10.0.0.5");
  EXPECT_EQ(d.Port, 4000);
  EXPECT_EQ(d.LoginType, 0) << "an address logs in by address";
  EXPECT_EQ((*records)[1].state, AlarmRecord::kNothing);
  EXPECT_EQ((*records)[1].port, KELM_DEFAULT_DEVICE_PORT);
  EXPECT_EQ((*records)[2].state, AlarmRecord::kClose);
  EXPECT_EQ((*records)[3].key(), "SIM0001");
  const Kelm_DeviceInfo cloud = (*records)[3].deviceRecord();
  EXPECT_STREQ(cloud.CloudID, "SIM0001");
  EXPECT_EQ(cloud.LoginType, 2) << "a cloud id logs in by cloud serial";
  EXPECT_TRUE(AlarmReply::parse(R"({"alarms": []})")->empty());
}

TEST(AlarmReply, MalformedAnswersAreNoAnswer) {
  const std::string tooLong(64, 'a');
  std::string many = R"({"alarms": [)";
  for (int i = 0; i < 65; ++i) many += i ? ", {}" : "{}";
  many += "]}";
  const std::string cases[] = {
      "",
      "<html>busy</html>",
      "[]",
      R"({"alarm": []})",
      R"({"alarms": {}})",
      R"({"alarms": [1]})",
      R"({"alarms": [{"state": "1"}]})",
      R"({"alarms": [{"stream": 2}]})",
      R"({"alarms": [{"channel": -1}]})",
      R"({"alarms": [{"channel": 1025}]})",
      R"({"alarms": [{"port": 0}]})",
      R"({"alarms": [{"port": 65536}]})",
      R"({"alarms": [{"address": ")" + tooLong + R"("}]})",
      R"({"alarms": [{"password": 5}]})",
      R"({"alarms": [{"state": 1, "address": "10.0.0.5"}]})",
      R"({"alarms": [{"state": 1, "channel": 1}]})",
      R"({"alarms": [{"state": 1, "kind": 1, "channel": 1, "address": "10.0.0.5"}]})",
      many,
  };
  for (const std::string& text : cases) EXPECT_FALSE(AlarmReply::parse(text)) << text;
}

}  // namespace
