#include <gtest/gtest.h>

#include "device/connection/SystemHostResolver.h"

TEST(SystemHostResolver, NamesFromTheHostsFileAndDottedAddresses) {
  SystemHostResolver resolver;
  EXPECT_EQ(resolver.resolveIpv4(QStringLiteral("localhost")), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(resolver.resolveIpv4(QStringLiteral("127.0.0.5")), QStringLiteral("127.0.0.5"));
  EXPECT_TRUE(resolver.resolveIpv4(QString()).isEmpty());
  EXPECT_TRUE(IHostResolver::isDottedIpv4(QStringLiteral("192.168.1.10")));
  EXPECT_FALSE(IHostResolver::isDottedIpv4(QStringLiteral("recorder.local")));
}
