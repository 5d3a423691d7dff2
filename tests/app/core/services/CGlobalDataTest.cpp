// The run-time data: play, resume and reconnect lists, talk states, pages.
#include "core/services/CGlobalData.h"
#include "gtest/gtest.h"

TEST(CGlobalDataTest, PlayListFindsAndRemovesAsAsked) {
  CGlobalData data;
  data.addPlayInfo(3, 0, 0, 1, false, false);
  data.addPlayInfo(3, 1, 1, 0, false, true);
  data.addPlayInfo(5, 0, 2, 0, true, false);
  data.addPlayInfo(3, 0, 7, 0, false, false);
  EXPECT_EQ(data.playInfoByChannel(3, 0)->window, 0);
  EXPECT_EQ(data.playInfoByWnd(2)->deviceId, 5);
  EXPECT_FALSE(data.playInfoByWnd(9).has_value());
  data.removePlayInfoByChannel(3, 0);
  EXPECT_EQ(data.playInfoByChannel(3, 0)->window, 7) << "only the first match goes";
  data.removePlayInfoByWnd(2);
  EXPECT_FALSE(data.playInfoByWnd(2).has_value());
  data.removeDevice(3);
  EXPECT_TRUE(data.playInfoList().empty()) << "every entry of the device goes";
}

TEST(CGlobalDataTest, ResumeReconnectAndTalkStatesKeepTheirOrderAndFirsts) {
  CGlobalData data;
  data.addResumeInfo(4, 2, 10, 1, false, false);
  data.addResumeInfo(4, 2, 11, 0, false, false);
  auto first = data.takeResumeInfo(4, 2);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->window, 10);
  EXPECT_EQ(first->streamType, 1);
  EXPECT_EQ(data.takeResumeInfo(4, 2)->window, 11);
  EXPECT_FALSE(data.takeResumeInfo(4, 2).has_value());

  data.addReconnectInfo({6, 1, 3, 0});
  data.addReconnectInfo({6, 1, 4, 1});
  EXPECT_EQ(data.findReconnectInfo(6, 1)->window, 3);
  EXPECT_EQ(data.findReconnectInfo(6, 1)->window, 3) << "finding leaves the entry";
  data.removeReconnectInfo(6, 1);
  EXPECT_FALSE(data.findReconnectInfo(6, 1).has_value());

  int itemA = 0;
  int itemB = 0;
  data.addDeviceTalkState({&itemA, 8, false});
  data.addDeviceTalkState({&itemB, 8, true});
  ASSERT_NE(data.deviceTalkState(8), nullptr);
  EXPECT_EQ(data.deviceTalkState(8)->modelItem, &itemA);
  EXPECT_FALSE(data.deviceTalkState(8)->talkOpen);
  data.removeDevice(8);
  EXPECT_EQ(data.deviceTalkState(8), nullptr);
}

TEST(CGlobalDataTest, PageIndexesOutsideTheFourMonitorPagesAreIgnored) {
  CGlobalData data;
  data.setPageOpened(1, true);
  data.setPageWndCount(1, 9);
  data.setPageOpened(4, true);
  data.setPageWndCount(-1, 4);
  EXPECT_TRUE(data.isPageOpened(1));
  EXPECT_EQ(data.pageWndCount(1), 9);
  EXPECT_FALSE(data.isPageOpened(4));
  EXPECT_EQ(data.pageWndCount(-1), 0);
}
