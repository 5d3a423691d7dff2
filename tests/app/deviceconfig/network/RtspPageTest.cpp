// The RTSP tab on the fake engine: its two fields in the network record,
// the port check on the ports this tab read, the port greyed but saved with
// the service off, and the port field mending itself as the cursor moves.
#include <QCheckBox>
#include <QLineEdit>

#include "NetRecords.h"
#include "NetworkTabFixture.h"
#include "network/CNetRTSPConfig.h"

namespace configtest {
namespace {

using R = CNetRTSPConfig;

class RtspPageTest : public NetworkTabTest<CNetRTSPConfig> {};

TEST_F(RtspPageTest, ThePortIsCheckedAgainstThePortsThisTabReadAndSavedInTheRtspBlock) {
  const QByteArray record = netCommonRecord(12);
  load(record);
  auto* port = w<QLineEdit>("lineEditPort");
  EXPECT_EQ(port->text(), QStringLiteral("554"));
  EXPECT_TRUE(w<QCheckBox>("checkBoxEnable")->isChecked() == (record[R::kEnable] != 0));
  EXPECT_FALSE(w<QCheckBox>("checkBoxEnableRTP")->isVisibleTo(&m_page));
  widgettest::saveScreenshot(m_page);
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer(), record);

  const std::pair<const char*, const char*> cases[] = {
      {"555", nullptr},
      {"34570", "Port Conflict"},
      {"34568", "Port Conflict"},
      {"80", "Http Port and RTSP Port Conflict"},
      {"34567", "TCP Port and RTSP Port Conflict"},
      {"8899", "RTSP Port and Onvif Port Conflict"},
  };
  for (const auto& [typed, message] : cases) {
    SCOPED_TRACE(typed);
    load(record);
    w<QCheckBox>("checkBoxEnable")->setChecked(true);
    port->setText(QLatin1String(typed));
    if (!message) {
      ASSERT_TRUE(save());
      EXPECT_EQ(get(buffer(), R::kPort), QByteArray(typed).toInt());
      continue;
    }
    EXPECT_FALSE(save());
    EXPECT_EQ(toast(), QLatin1String(message));
    EXPECT_TRUE(m_page.isEnabled());
  }
  // Without an ONVIF port on the device its stored value is no conflict.
  QByteArray noOnvif = record;
  put(noOnvif, NetPortCheck::kHasOnvifPort, 1, 0);
  load(noOnvif);
  port->setText(QStringLiteral("8899"));
  EXPECT_TRUE(save());
}

TEST_F(RtspPageTest, TheServiceOffGreysThePortWhichIsStillSavedAndAnEmptiedPortBecomesOne) {
  QByteArray record = netCommonRecord(12);
  put(record, R::kEnable, 1, 1);
  load(record);
  auto* port = w<QLineEdit>("lineEditPort");
  auto* enable = w<QCheckBox>("checkBoxEnable");
  EXPECT_TRUE(port->isEnabled());
  port->setText(QStringLiteral("1554"));
  enable->setChecked(false);
  EXPECT_FALSE(port->isEnabled());
  ASSERT_TRUE(save());
  EXPECT_EQ(get(buffer(), R::kEnable, 1), 0);
  EXPECT_EQ(get(buffer(), R::kPort), 1554);

  enable->setChecked(true);
  port->clear();
  EXPECT_EQ(port->text(), QStringLiteral("1"));
  port->setText(QStringLiteral("0"));
  port->setCursorPosition(0);
  EXPECT_EQ(port->text(), QStringLiteral("1"));
}

}  // namespace
}  // namespace configtest
