// View projects made from the windows that the live-view exports opened and
// closed: a project holds exactly the windows open at its creation, with
// the result codes of the export.
#include "MonitorFixture.h"

namespace monitortest {
namespace {

class ViewProjectWindowsTest : public MonitorFixture {};

TEST_F(ViewProjectWindowsTest, AProjectHoldsTheWindowsThePreviewExportsLeftOpen) {
  // Window 10 shows channel 2 (the fixture); open 11 and 13, then close 10.
  ASSERT_EQ(Kelm_Client_StartPreview(m_device, 11, 0, 1, false), 1);
  ASSERT_EQ(Kelm_Client_StartPreview(m_device, 13, 3, 0, false), 1);
  ASSERT_EQ(Kelm_Client_StopPreviewByWnd(kWindow, 0), 1);

  const int id = Kelm_Client_CreateViewProject("gate", 8, 8);
  ASSERT_GT(id, 0);
  ViewProjectInfo p;
  ASSERT_EQ(Kelm_Client_GetViewProject(id, &p), 1);
  EXPECT_EQ(p.WindowMode, 8);
  for (int j = 0; j < 8; ++j) {
    SCOPED_TRACE(8 + j);
    const bool open = j == 3 || j == 5;
    EXPECT_EQ(p.Windows[j].isValid, open ? 1 : 0);
  }
  EXPECT_EQ(p.Windows[3].DeviceID, m_device);
  EXPECT_EQ(p.Windows[3].Channel, 0);
  EXPECT_EQ(p.Windows[3].Stream, 1);
  EXPECT_EQ(p.Windows[5].Channel, 3);
  EXPECT_EQ(p.Windows[5].Stream, 0);

  // The same name again, a range with nothing open, a range past the
  // preview windows.
  EXPECT_EQ(Kelm_Client_CreateViewProject("gate", 8, 8), -33);
  EXPECT_EQ(Kelm_Client_CreateViewProject("empty", 8, 3), -23);
  EXPECT_EQ(Kelm_Client_CreateViewProject("far", 490, 10), -1);
  ASSERT_EQ(Kelm_Client_StopPreviewByWnd(11, 0), 1);
  ASSERT_EQ(Kelm_Client_StopPreviewByWnd(13, 0), 1);
  EXPECT_EQ(Kelm_Client_CreateViewProject("closed", 8, 8), -23);
}

}  // namespace
}  // namespace monitortest
