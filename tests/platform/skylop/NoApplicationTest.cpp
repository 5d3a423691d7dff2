// A process without a QCoreApplication: the network stack cannot run, so a
// call with a host fails at once with its own code instead of hanging; a
// call without a host is still the plain network failure. (Its own program:
// the other tests create the application object.)
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "skylop/JorixCloudClient.h"

namespace {

TEST(CloudWithoutApplication, CallsFailAtOnce) {
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  ASSERT_EQ(JorixCloudClient_Init(JORIX_CLOUD_SERVICE_ACCOUNT, "127.0.0.1", 9, 0), JORIX_CLOUD_OK);
  EXPECT_EQ(JorixCloudClient_DeleteDevice("SN1", "owner", "pw"), JORIX_CLOUD_ERR_NO_APPLICATION);
  ASSERT_EQ(JorixCloudClient_Init(JORIX_CLOUD_SERVICE_ACCOUNT, nullptr, 0, 0), JORIX_CLOUD_OK);
  EXPECT_EQ(JorixCloudClient_DeleteDevice("SN1", "owner", "pw"), JORIX_CLOUD_ERR_NETWORK);
}

}  // namespace
