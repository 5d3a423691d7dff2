// Shared helpers of the renderer's OpenGL tests: the application and a GL
// context, the synthetic pictures (made once per camera), reading the drawn
// image back, screenshots, and measuring how straight a coloured stripe is.
#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QRect>
#include <memory>
#include <string>
#include <vector>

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

bool isRed(QRgb c);
bool isGreen(QRgb c);
bool isBlue(QRgb c);

// The centre line of a stripe of matching pixels within `area`: an upright
// stripe is measured row by row, a lying one column by column. Rows (columns)
// where the matching pixels are not one short run are left out.
struct StripeFit {
  int points = 0;           // rows (columns) measured
  double slope = 0;         // change across per pixel along
  double maxDeviation = 0;  // largest distance of a centre from the fitted line (pixels)
  double meanCentre = 0;    // mean position across
  double meanWidth = 0;     // mean run length
};
enum class Stripe { Upright, Lying };
StripeFit fitStripe(const QImage& image, QRect area, bool (*match)(QRgb), Stripe kind);

QRect viewRect(DomeloHandle handle, int index);

}  // namespace domelotest
