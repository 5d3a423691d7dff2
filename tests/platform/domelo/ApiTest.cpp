// The C interface without OpenGL: handles, values out of range, the order of
// calls, and what the GL calls say where no context is current.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "domelo/Domelo.h"

namespace {

// GoogleTest builds a new fixture for each test, so each one starts from a fresh handle with
// default settings. The checks of default values below depend on that.
class ApiTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(Domelo_Create(&m_handle), DOMELO_OK); }
  void TearDown() override {
    // TearDown runs even after SetUp's assertion has failed. A handle still at zero was not
    // created, so there is nothing to release.
    if (m_handle > 0) Domelo_Release(m_handle);
  }
  DomeloHandle m_handle = 0;
};

TEST_F(ApiTest, HandlesAreNeverReusedAndReleasedOnesAreRefused) {
  EXPECT_GT(m_handle, 0);
  DomeloHandle second = 0;
  ASSERT_EQ(Domelo_Create(&second), DOMELO_OK);
  EXPECT_NE(second, m_handle);
  EXPECT_EQ(Domelo_Release(second), DOMELO_OK);
  // The second release of the same handle must report an error, and so must a setter and a getter
  // on it. The getter returns shapes and errors through the same int, so its refusal has to arrive
  // in place of a shape.
  EXPECT_EQ(Domelo_Release(second), DOMELO_ERR_INVALID_HANDLE);
  EXPECT_EQ(Domelo_SetShape(second, DOMELO_SHAPE_BALL), DOMELO_ERR_INVALID_HANDLE);
  EXPECT_EQ(Domelo_GetShape(second), DOMELO_ERR_INVALID_HANDLE);
  DomeloHandle third = 0;
  ASSERT_EQ(Domelo_Create(&third), DOMELO_OK);
  // Created after second was released, third must still get a larger number. If numbers were
  // handed out again, a stale copy of second could quietly steer the new renderer.
  EXPECT_GT(third, second);
  Domelo_Release(third);
  // Zero is the unset value the fixture starts from, -1 is negative, and the maximum is a positive
  // number that has not been handed out.
  for (DomeloHandle bad : {0, -1, std::numeric_limits<DomeloHandle>::max()})
    EXPECT_EQ(Domelo_Drawself(bad), DOMELO_ERR_INVALID_HANDLE);
  EXPECT_EQ(Domelo_Create(nullptr), DOMELO_ERR_PARAM);
}

TEST_F(ApiTest, TypeMountAndShapeTakeOnlyTheirValues) {
  // The defaults are read before any setter runs, since the setters below change all three.
  EXPECT_EQ(Domelo_GetType(m_handle), DOMELO_TYPE_CIRCLE);
  EXPECT_EQ(Domelo_GetCameraMount(m_handle), DOMELO_MOUNT_CEILING);
  EXPECT_EQ(Domelo_GetShape(m_handle), DOMELO_SHAPE_BALL);
  EXPECT_EQ(Domelo_SetType(m_handle, DOMELO_TYPE_FULL_WIDTH), DOMELO_OK);
  EXPECT_EQ(Domelo_GetType(m_handle), DOMELO_TYPE_FULL_WIDTH);
  EXPECT_EQ(Domelo_SetCameraMount(m_handle, DOMELO_MOUNT_FLOOR), DOMELO_OK);
  EXPECT_EQ(Domelo_GetCameraMount(m_handle), DOMELO_MOUNT_FLOOR);
  EXPECT_EQ(Domelo_SetShape(m_handle, DOMELO_SHAPE_GRID_3R), DOMELO_OK);
  EXPECT_EQ(Domelo_GetShape(m_handle), DOMELO_SHAPE_GRID_3R);
  // The view count follows from the shape, so it must already be 3 straight after SetShape, with
  // nothing drawn.
  EXPECT_EQ(Domelo_GetViewCount(m_handle), 3);
  for (int32_t bad : {-1, 2, 100}) EXPECT_EQ(Domelo_SetType(m_handle, bad), DOMELO_ERR_PARAM);
  // Mount 4 is the program's single-row panel, never meant for the renderer.
  for (int32_t bad : {-1, 3, 4}) EXPECT_EQ(Domelo_SetCameraMount(m_handle, bad), DOMELO_ERR_PARAM);
  // Shapes run from 0 to 10, so 11 is the first value past the end.
  for (int32_t bad : {-1, 11, 1 << 20}) EXPECT_EQ(Domelo_SetShape(m_handle, bad), DOMELO_ERR_PARAM);
  // A refused setter must leave the earlier value alone. The values set above, not the defaults,
  // have to come back after all the bad calls.
  EXPECT_EQ(Domelo_GetType(m_handle), DOMELO_TYPE_FULL_WIDTH);
  EXPECT_EQ(Domelo_GetCameraMount(m_handle), DOMELO_MOUNT_FLOOR);
  EXPECT_EQ(Domelo_GetShape(m_handle), DOMELO_SHAPE_GRID_3R);
}

TEST_F(ApiTest, LensParametersAreRangeChecked) {
  struct Case {
    int32_t centreX, centreY, radius, fov, rotation;
    int expected;
  };
  // The rows sit on both sides of each limit: centre offsets from -4096 to 4096, radius from 256
  // to 16384, field of view from 90 to 240, rotation from -360 to 360. Zero is also accepted for
  // radius and field of view although it lies outside their ranges, so 0 passes while 255 and 89
  // fail. The last row uses the smallest int32, which has no positive counterpart and would
  // overflow a check made through abs().
  const Case cases[] = {
      {0, 0, 0, 0, 0, DOMELO_OK},
      {-4096, 4096, 16384, 240, -360, DOMELO_OK},
      {4096, -4096, 256, 90, 360, DOMELO_OK},
      {4097, 0, 0, 0, 0, DOMELO_ERR_PARAM},
      {0, -4097, 0, 0, 0, DOMELO_ERR_PARAM},
      {0, 0, 255, 0, 0, DOMELO_ERR_PARAM},
      {0, 0, 16385, 0, 0, DOMELO_ERR_PARAM},
      {0, 0, -1, 0, 0, DOMELO_ERR_PARAM},
      {0, 0, 0, 89, 0, DOMELO_ERR_PARAM},
      {0, 0, 0, 241, 0, DOMELO_ERR_PARAM},
      {0, 0, 0, -180, 0, DOMELO_ERR_PARAM},
      {0, 0, 0, 0, 361, DOMELO_ERR_PARAM},
      {std::numeric_limits<int32_t>::min(), 0, 0, 0, 0, DOMELO_ERR_PARAM},
  };
  // All rows share one assertion, so the streamed values are what tells a failing row from the
  // others.
  for (const Case& c : cases)
    EXPECT_EQ(Domelo_SetFecParams(m_handle, c.centreX, c.centreY, c.radius, c.fov, c.rotation), c.expected)
        << c.centreX << " " << c.centreY << " " << c.radius << " " << c.fov << " " << c.rotation;
}

TEST_F(ApiTest, DisplayRectanglesAreRangeChecked) {
  struct Case {
    int32_t left, top, right, bottom, width, height;
    int expected;
  };
  // Edges may touch the border of the grid: right = 8192 on a width of 8192 passes and 8193 fails.
  // Left must be smaller than right, so 300 to 300 is refused as well as 400 to 300. The last rows
  // keep a valid rectangle and spoil only the grid size.
  const Case cases[] = {
      {0, 0, 8192, 8192, 8192, 8192, DOMELO_OK},          {100, 200, 300, 400, 8192, 8192, DOMELO_OK},
      {300, 200, 300, 400, 8192, 8192, DOMELO_ERR_PARAM},  // empty
      {400, 200, 300, 400, 8192, 8192, DOMELO_ERR_PARAM},  // reversed
      {-1, 0, 100, 100, 8192, 8192, DOMELO_ERR_PARAM},    {0, 0, 8193, 100, 8192, 8192, DOMELO_ERR_PARAM},
      {0, 0, 100, 8193, 8192, 8192, DOMELO_ERR_PARAM},    {0, 0, 1, 1, 0, 8192, DOMELO_ERR_PARAM},
      {0, 0, 1, 1, 8192, 70000, DOMELO_ERR_PARAM},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Domelo_DisplayRect(m_handle, c.left, c.top, c.right, c.bottom, c.width, c.height), c.expected)
        << c.left << " " << c.top << " " << c.right << " " << c.bottom << " " << c.width << " " << c.height;
}

TEST_F(ApiTest, PicturesAreCheckedBeforeTheyAreCopied) {
  const int w = 64, h = 48;
  std::vector<uint8_t> y(size_t(w * h), 100), uv(size_t(w / 2 * h / 2), 128);
  // The width goes in the upper bits and the height in the lower 16, so 64 by 48 becomes 64 *
  // 65536 + 48 = 4194352. The shift binds tighter than the OR, so no brackets are needed.
  const intptr_t size = intptr_t(w) << 16 | h;
  EXPECT_EQ(Domelo_SetYUV420PTexture(m_handle, y.data(), uv.data(), uv.data(), size), DOMELO_OK);
  EXPECT_EQ(Domelo_SetYUV420PTexture(m_handle, nullptr, uv.data(), uv.data(), size), DOMELO_ERR_PARAM);
  EXPECT_EQ(Domelo_SetYUV420PTexture(m_handle, y.data(), nullptr, uv.data(), size), DOMELO_ERR_PARAM);
  EXPECT_EQ(Domelo_SetYUV420PTexture(m_handle, y.data(), uv.data(), nullptr, size), DOMELO_ERR_PARAM);
  // Sides of 15 and 8193 are refused, each tried as width and as height. The planes hold only 64
  // by 48 pixels, so if a size such as 64 by 8193 were let through, the copy would read far past
  // their end.
  for (intptr_t bad : {intptr_t(0), intptr_t(-1), intptr_t(15) << 16 | 48, intptr_t(64) << 16 | 15,
                       intptr_t(8193) << 16 | 48, intptr_t(64) << 16 | 8193, intptr_t(1) << 40})
    EXPECT_EQ(Domelo_SetYUV420PTexture(m_handle, y.data(), uv.data(), uv.data(), bad), DOMELO_ERR_PARAM)
        << bad;
  // Line sizes shorter than the lines are refused.
  EXPECT_EQ(Domelo_SetYUV420PTextureStrided(m_handle, y.data(), uv.data(), uv.data(), size, w - 1, w / 2),
            DOMELO_ERR_PARAM);
  // The chroma lines are 32 bytes long here, so a line size of 31 is one short. The luma line size
  // is valid, which leaves the chroma check as the only cause.
  EXPECT_EQ(Domelo_SetYUV420PTextureStrided(m_handle, y.data(), uv.data(), uv.data(), size, w, w / 2 - 1),
            DOMELO_ERR_PARAM);
  // A negative line size is refused, not taken as a picture stored bottom row first.
  EXPECT_EQ(Domelo_SetYUV420PTextureStrided(m_handle, y.data(), uv.data(), uv.data(), size, -w, w / 2),
            DOMELO_ERR_PARAM);
}

TEST_F(ApiTest, AttributesTakeKnownKeysAndValues) {
  EXPECT_EQ(Domelo_SetAttribute(m_handle, "PLATFORM", "Linux"), DOMELO_OK);
  EXPECT_EQ(Domelo_SetAttribute(m_handle, "COLOR_RANGE", "FULL"), DOMELO_OK);
  EXPECT_EQ(Domelo_SetAttribute(m_handle, "COLOR_RANGE", "LIMITED"), DOMELO_OK);
  EXPECT_EQ(Domelo_SetAttribute(m_handle, "TARGET", "CURRENT"), DOMELO_OK);
  EXPECT_EQ(Domelo_SetAttribute(m_handle, "TARGET", "FRAMEBUFFER"), DOMELO_OK);
  EXPECT_EQ(Domelo_SetAttribute(m_handle, "COLOR_RANGE", "WIDE"), DOMELO_ERR_PARAM);
  EXPECT_EQ(Domelo_SetAttribute(m_handle, "TARGET", ""), DOMELO_ERR_PARAM);
  // An unknown key gets a different error from a bad value under a known key, so a caller can tell
  // the two apart.
  EXPECT_EQ(Domelo_SetAttribute(m_handle, "SPEED", "1"), DOMELO_ERR_NOT_SUPPORTED);
  EXPECT_EQ(Domelo_SetAttribute(m_handle, nullptr, "Linux"), DOMELO_ERR_PARAM);
  EXPECT_EQ(Domelo_SetAttribute(m_handle, "PLATFORM", nullptr), DOMELO_ERR_PARAM);
  const std::string longText(DOMELO_ATTRIBUTE_MAX + 1, 'x');
  EXPECT_EQ(Domelo_SetAttribute(m_handle, "PLATFORM", longText.c_str()), DOMELO_ERR_PARAM);
  // Dropping one character leaves exactly DOMELO_ATTRIBUTE_MAX, the longest text accepted. The
  // temporary string lives until the end of the statement, so its c_str() stays valid during the
  // call.
  EXPECT_EQ(Domelo_SetAttribute(m_handle, "PLATFORM", longText.substr(1).c_str()), DOMELO_OK);
}

TEST_F(ApiTest, GesturesWaitForTheImageSizeAndRefuseWildValues) {
  // Before Domelo_Init there is no image to touch.
  EXPECT_EQ(Domelo_OnTouchDown(m_handle, 10, 10), DOMELO_ERR_STATE);
  EXPECT_EQ(Domelo_OnTouchFling(m_handle, 10, 10), DOMELO_ERR_STATE);
  EXPECT_EQ(Domelo_OnTouchPinchScale(m_handle, 1.06f), DOMELO_ERR_STATE);
  // Unlike the touch calls, this one needs no image size.
  EXPECT_EQ(Domelo_AutoAdjust(m_handle), DOMELO_OK);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // Init has still not been called, yet these calls report the bad value and not the state, so
  // values are checked first. NaN needs its own handling: it fails every comparison, so a test for
  // "below the minimum or above the maximum" would let it through.
  EXPECT_EQ(Domelo_OnTouchDown(m_handle, nan, 10), DOMELO_ERR_PARAM);
  EXPECT_EQ(Domelo_OnTouchMove(m_handle, 10, inf), DOMELO_ERR_PARAM);
  // Finite values can be refused too: 1e7 as a position here, 1e8 as a fling speed below.
  EXPECT_EQ(Domelo_OnTouchUp(m_handle, 1e7f, 0), DOMELO_ERR_PARAM);
  EXPECT_EQ(Domelo_OnTouchFling(m_handle, nan, 0), DOMELO_ERR_PARAM);
  EXPECT_EQ(Domelo_OnTouchFling(m_handle, 0, 1e8f), DOMELO_ERR_PARAM);
  for (float bad : {0.0f, 0.05f, 11.0f, -1.06f, nan, inf})
    EXPECT_EQ(Domelo_OnTouchPinchScale(m_handle, bad), DOMELO_ERR_PARAM) << bad;
}

TEST_F(ApiTest, ViewInfoOfTheCurrentShape) {
  ASSERT_EQ(Domelo_SetShape(m_handle, DOMELO_SHAPE_GRID_1L_2R), DOMELO_OK);
  ASSERT_EQ(Domelo_GetViewCount(m_handle), 3);
  DomeloViewInfo info;
  ASSERT_EQ(Domelo_GetViewInfo(m_handle, 0, &info), DOMELO_OK);
  EXPECT_EQ(info.kind, DOMELO_VIEW_PANORAMA);
  EXPECT_NEAR(info.fov, 360.0f, 1e-3);
  // The same struct is filled again, so the PTZ checks also show that the panorama's values were
  // overwritten. Index 2 is the last of the three views and 3 the first one refused.
  ASSERT_EQ(Domelo_GetViewInfo(m_handle, 2, &info), DOMELO_OK);
  EXPECT_EQ(info.kind, DOMELO_VIEW_PTZ);
  EXPECT_NEAR(info.fov, 90.0f, 1e-3);
  EXPECT_NEAR(info.zoom, 1.0f, 1e-6);
  EXPECT_EQ(Domelo_GetViewInfo(m_handle, 3, &info), DOMELO_ERR_PARAM);
  EXPECT_EQ(Domelo_GetViewInfo(m_handle, -1, &info), DOMELO_ERR_PARAM);
  EXPECT_EQ(Domelo_GetViewInfo(m_handle, 0, nullptr), DOMELO_ERR_PARAM);
}

// Here no OpenGL context is current (this program makes none).
TEST_F(ApiTest, GlCallsNeedTheirContext) {
  EXPECT_EQ(Domelo_Prepare(m_handle), DOMELO_ERR_NO_CONTEXT);
  // Prepare has just failed, so Init and the calls after it find the handle in the wrong state.
  EXPECT_EQ(Domelo_Init(m_handle, 640, 360), DOMELO_ERR_STATE);
  EXPECT_EQ(Domelo_Drawself(m_handle), DOMELO_ERR_STATE);
  std::vector<uint8_t> image(640 * 360 * 4);
  EXPECT_EQ(Domelo_ReadPixels(m_handle, image.data(), 640, 360, 640 * 4), DOMELO_ERR_STATE);
  uint32_t texture = 0;
  EXPECT_EQ(Domelo_GetOutputTexture(m_handle, &texture), DOMELO_ERR_STATE);
  // Values out of range are refused before anything else.
  for (auto [w, h] : {std::pair{0, 360}, std::pair{640, 0}, std::pair{8193, 360}, std::pair{640, -5}})
    EXPECT_EQ(Domelo_Init(m_handle, w, h), DOMELO_ERR_PARAM);
  EXPECT_EQ(Domelo_ReadPixels(m_handle, nullptr, 640, 360, 640 * 4), DOMELO_ERR_PARAM);
  // A line of 640 RGBA pixels takes 2560 bytes, so 2559 is one too few.
  EXPECT_EQ(Domelo_ReadPixels(m_handle, image.data(), 640, 360, 640 * 4 - 1), DOMELO_ERR_PARAM);
  EXPECT_EQ(Domelo_GetOutputTexture(m_handle, nullptr), DOMELO_ERR_PARAM);
}

// State calls from many threads while another releases: each call either
// works or finds the handle gone; nothing crashes.
TEST(ApiThreadTest, CallsRaceARelease) {
  // A handle can be released only once, so each round makes a new one to give the race another
  // chance to fall differently.
  for (int round = 0; round < 20; ++round) {
    DomeloHandle handle = 0;
    ASSERT_EQ(Domelo_Create(&handle), DOMELO_OK);
    const int w = 32, h = 32;
    std::vector<uint8_t> y(size_t(w * h), 90), uv(size_t(w * h / 4), 128);
    std::vector<std::thread> threads;
    // The threads hold references to the handle and the planes, but take t by value because the
    // loop goes on changing it.
    for (int t = 0; t < 3; ++t)
      threads.emplace_back([&, t] {
        for (int i = 0; i < 200; ++i) {
          const int r =
              t == 0 ? Domelo_SetYUV420PTexture(handle, y.data(), uv.data(), uv.data(), intptr_t(w) << 16 | h)
              : t == 1 ? Domelo_SetShape(handle, i % 11)
                       : Domelo_DisplayRect(handle, 100, 100, 900, 900, 8192, 8192);
          // Every argument is valid, i % 11 giving shapes 0 to 10, so a parameter error would
          // count as a failure here. A failed assertion leaves only this thread's lambda.
          ASSERT_TRUE(r == DOMELO_OK || r == DOMELO_ERR_INVALID_HANDLE) << r;
        }
      });
    // Nothing waits for the threads to get going, so the release may come before, between or after
    // their calls.
    Domelo_Release(handle);
    // The join must come before the round ends: the threads use its locals, and destroying a
    // thread that is still joinable terminates the program.
    for (std::thread& t : threads) t.join();
  }
}

}  // namespace
