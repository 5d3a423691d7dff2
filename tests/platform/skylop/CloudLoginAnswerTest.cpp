// The account login's answer read into plain values: projects before their
// children with the parent each names, their devices, and malformed parts
// skipped and named instead of read as empty records.
#include <gtest/gtest.h>

#include "skylop/CloudLoginAnswer.h"

namespace {

using skylop::CloudLoginAnswer;

// The tree becomes a flat list in reading order: project 10, its child 11, then 20. The null
// between them adds no project and is not reported as a problem.
TEST(CloudLoginAnswer, ProjectsComeBeforeTheirChildrenWithTheirDevices) {
  CloudLoginAnswer a;
  ASSERT_TRUE(CloudLoginAnswer::read(R"({"code":1,"msg":"ok","data":[
      {"id":10,"proName":"Site","deviceVOS":[{"id":5,"uuid":"SN-5","devName":"Gate","devUsername":"admin",
        "devPassword":"c2VjcmV0","projectId":10}],
       "children":[{"id":11,"parentId":10,"proName":"Hall","deviceVOS":[{"id":6,"uuid":"SN-6"}]}]},
      null, {"id":20,"proName":"Office"}]})",
                                     a));
  EXPECT_EQ(a.code, 1);
  EXPECT_EQ(a.message, "ok");
  EXPECT_TRUE(a.problem.empty()) << a.problem;
  ASSERT_EQ(a.projects.size(), 3u);
  EXPECT_EQ(a.projects[0].id, 10);
  // A top-level project names no parent, which reads as 0.
  EXPECT_EQ(a.projects[0].parentId, 0);
  EXPECT_EQ(a.projects[0].name, "Site");
  ASSERT_EQ(a.projects[0].devices.size(), 1u);
  const skylop::CloudLoginDevice& d = a.projects[0].devices[0];
  EXPECT_EQ(d.id, 5);
  EXPECT_EQ(d.uuid, "SN-5");
  EXPECT_EQ(d.name, "Gate");
  EXPECT_EQ(d.userName, "admin");
  EXPECT_TRUE(d.hasPassword);
  // The password is kept exactly as the answer gives it; reading does not decode it.
  EXPECT_EQ(d.encryptedPassword, "c2VjcmV0");
  EXPECT_EQ(d.projectId, 10);
  EXPECT_EQ(a.projects[1].id, 11);
  EXPECT_EQ(a.projects[1].parentId, 10);
  ASSERT_EQ(a.projects[1].devices.size(), 1u);
  // The flag tells a device without a password member from one that has it.
  EXPECT_FALSE(a.projects[1].devices[0].hasPassword);
  EXPECT_EQ(a.projects[2].name, "Office");
}

TEST(CloudLoginAnswer, MalformedPartsAreSkippedAndNamed) {
  CloudLoginAnswer a;
  // 7, "x" and the empty array among the devices are dropped, while project 3 and device 4 beside
  // them survive. The read still succeeds, and only problem tells that something was left out.
  ASSERT_TRUE(CloudLoginAnswer::read(R"({"code":1,"data":[7,"x",{"id":3,"deviceVOS":[[],{"id":4}]}]})", a));
  ASSERT_EQ(a.projects.size(), 1u) << "elements that are not objects import nothing";
  EXPECT_EQ(a.projects[0].id, 3);
  ASSERT_EQ(a.projects[0].devices.size(), 1u);
  EXPECT_EQ(a.projects[0].devices[0].id, 4);
  EXPECT_FALSE(a.problem.empty());

  for (const char* body : {"", "[]", "not json", R"({"msg":"no code"})", R"({"code":"1"})"}) {
    SCOPED_TRACE(body);
    // Leftover entries are planted before each read, so the check below shows that a failed read
    // clears the old projects.
    a.projects.resize(2);
    EXPECT_FALSE(CloudLoginAnswer::read(body, a));
    EXPECT_TRUE(a.projects.empty());
  }
  // True means that the answer could be read, not that the login worked: a refusal needs no data,
  // and the caller has to look at code.
  EXPECT_TRUE(CloudLoginAnswer::read(R"({"code":-21,"msg":"no such account"})", a));
  EXPECT_EQ(a.code, -21);
  EXPECT_EQ(a.message, "no such account");
}

}  // namespace
