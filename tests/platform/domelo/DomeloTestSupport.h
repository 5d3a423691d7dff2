// Shared helpers of the renderer's OpenGL tests: the application and a GL
// context, the synthetic pictures (made once per camera), reading the drawn
// image back and screenshots; the measures come from tests/support/fisheye.
#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QRect>
#include <memory>
#include <string>
#include <vector>

#include "FisheyeMeasure.h"
#include "domelo/Domelo.h"
#include "domeloscene/FisheyeScene.h"

namespace domelotest {

QGuiApplication& app();

// A context current on an offscreen surface of this thread.
class GlContext {
 public:
  // False where no context can be made (then the test skips).
  bool make();
  ~GlContext();
  QOpenGLContext& context() { return m_context; }
  bool makeCurrent() { return m_context.makeCurrent(&m_surface); }

 private:
  QGuiApplication& m_app = app();  // before the surface, which needs a screen
  QOffscreenSurface m_surface;
  QOpenGLContext m_context;
};

constexpr const char* kNoContext = "no OpenGL context can be made here (run under xvfb-run for the GL tests)";

// The camera of the tests: a square picture with a plain lens, or one with
// every lens parameter away from its default.
domelo::FisheyeCamera plainCamera(int32_t mount);
domelo::FisheyeCamera shiftedCamera(int32_t mount);
// Its picture, made once per camera.
const domelo::YuvPicture& pictureOf(const domelo::FisheyeCamera& camera);

// Gives the renderer the camera's picture and lens.
void showCamera(DomeloHandle handle, const domelo::FisheyeCamera& camera);
// Aims the next PTZ view at a world point through a display rectangle, with
// a horizontal field of view in degrees.
void aimAt(DomeloHandle handle, const domelo::FisheyeCamera& camera, const domelo::Vec3& point, double fov);

// Draws and reads the image back (RGB32).
QImage drawn(DomeloHandle handle, int width, int height);
// Writes <build>/artifacts/screens/domelo.<name>.png.
void saveScreen(const std::string& name, const QImage& image);

using fisheyetest::fitStripe;
using fisheyetest::isBlue;
using fisheyetest::isGreen;
using fisheyetest::isRed;
using fisheyetest::Stripe;
using fisheyetest::StripeFit;

QRect viewRect(DomeloHandle handle, int index);

}  // namespace domelotest
