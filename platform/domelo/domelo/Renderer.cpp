/*
 * Keeps the view state and turns settings, gestures, display regions and pictures into draws on a
 * GL canvas. Setters and gestures change state under m_mutex; the calls that use the canvas hold
 * m_glMutex, and where both are needed m_glMutex is taken first, an order that must stay to avoid
 * deadlock. On the GL side prepare() makes the canvas, init() gives it a size, and then draw()
 * uploads the waiting picture, advances the views and draws from a copy of the state. Methods
 * ending in Locked expect the caller to hold m_mutex.
 */
#include "domelo/Renderer.h"

#include <chrono>
#include <cmath>

#include "domelo/DomeloLog.h"
#include "domelo/ViewLimits.h"

namespace domelo {

namespace {

// Touch positions may lie outside the image (a drag goes on beyond its edge)
// but not absurdly far.
constexpr double kMaxTouchCoordinate = 1e6;
// Faster flings than this are not a finger's (pixels per second).
constexpr double kMaxFlingInput = 1e7;
// Both bounds are allowed. The float nearest to 0.1 lies slightly above the double 0.1, so
// pinch(0.1f) passes.
constexpr double kMinPinch = 0.1, kMaxPinch = 10;
constexpr int32_t kMaxReference = 65535;  // the device's grid is 16-bit

const std::string kPlatformKey = "PLATFORM", kColourRangeKey = "COLOR_RANGE", kTargetKey = "TARGET";

bool finiteWithin(double value, double bound) { return std::isfinite(value) && std::abs(value) <= bound; }

}  // namespace

// A steady clock does not follow changes of the system time, so the difference between two
// readings is never negative.
double Renderer::steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The clock must count in seconds. draw() calls it with both mutexes held, so it should return
// quickly.
Renderer::Renderer(Clock clock) : m_clock(std::move(clock)) {}

// Deletes no GL objects, since the canvas's destructor does not: release() has to come first, with
// the canvas's context current.
Renderer::~Renderer() = default;

int Renderer::setAttribute(const std::string& key, const std::string& value) {
  std::lock_guard lock(m_mutex);
  if (key == kPlatformKey) {
    m_platform = value;
    qCDebug(lcDomelo) << "Renderer: platform" << value.c_str();
  } else if (key == kColourRangeKey) {
    // A value that is refused leaves the earlier setting in place.
    if (value != "LIMITED" && value != "FULL") return DOMELO_ERR_PARAM;
    m_fullRange = value == "FULL";
  } else if (key == kTargetKey) {
    if (value != "FRAMEBUFFER" && value != "CURRENT") return DOMELO_ERR_PARAM;
    m_ownFramebuffer = value == "FRAMEBUFFER";
  } else {
    return DOMELO_ERR_NOT_SUPPORTED;
  }
  return DOMELO_OK;
}

int Renderer::type() const {
  std::lock_guard lock(m_mutex);
  return m_type;
}

int Renderer::setType(int32_t type) {
  if (!validType(type)) return DOMELO_ERR_PARAM;
  std::lock_guard lock(m_mutex);
  // The coverage needs no refresh here: it uses only the mount and the half angle, and
  // lensCircle() derives that angle from the fov alone, whatever the type.
  m_type = type;
  return DOMELO_OK;
}

int Renderer::mount() const {
  std::lock_guard lock(m_mutex);
  return m_mount;
}

int Renderer::setMount(int32_t mount) {
  if (!validMount(mount)) return DOMELO_ERR_PARAM;
  std::lock_guard lock(m_mutex);
  // Returning early keeps a repeated call from aiming the kept regions again, which would move
  // views the user has turned since.
  if (mount == m_mount) return DOMELO_OK;
  m_mount = mount;
  applyCoverageLocked();
  aimKeptRegionsLocked();
  return DOMELO_OK;
}

int Renderer::shape() const {
  std::lock_guard lock(m_mutex);
  return m_views.shape();
}

int Renderer::setShape(int32_t shape) {
  if (!validShape(shape)) return DOMELO_ERR_PARAM;
  std::lock_guard lock(m_mutex);
  m_views.setShape(shape);
  // The new shape may have another number of PTZ views, so the kept regions are dealt out again
  // from the first view.
  aimKeptRegionsLocked();
  return DOMELO_OK;
}

int Renderer::setFecParams(const FecParams& params) {
  if (!params.valid()) return DOMELO_ERR_PARAM;
  std::lock_guard lock(m_mutex);
  m_fec = params;
  applyCoverageLocked();
  return DOMELO_OK;
}

void Renderer::applyCoverageLocked() {
  Coverage c;
  c.mount = m_mount;
  // Only the half angle is read, which does not depend on type or picture size, so 1 x 1 stands in
  // for a picture. A fov of 0 counts as 180 degrees and gives pi / 2.
  c.halfFov = lensCircle(m_fec, m_type, 1, 1).halfFov;
  m_views.setCoverage(c);
}

int Renderer::displayRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t referenceWidth,
                          int32_t referenceHeight) {
  if (referenceWidth < 1 || referenceWidth > kMaxReference || referenceHeight < 1 ||
      referenceHeight > kMaxReference)
    return DOMELO_ERR_PARAM;
  // The right and bottom edges are exclusive, so they may equal the reference size; an empty
  // rectangle is refused.
  if (left < 0 || left >= right || right > referenceWidth || top < 0 || top >= bottom ||
      bottom > referenceHeight)
    return DOMELO_ERR_PARAM;
  const Region region{left, top, right, bottom, referenceWidth, referenceHeight};
  std::lock_guard lock(m_mutex);
  m_regions.push_back(region);
  if (m_regions.size() > kKeptRegions) m_regions.pop_front();
  // Aiming needs the picture size to find the lens circle. Until a picture arrives the region is
  // only kept, and the first setPicture() aims all kept ones.
  if (m_pictureWidth > 0)
    aimLocked(region);
  else
    m_regionsWaiting = true;
  return DOMELO_OK;
}

// Regions go to the PTZ views in turn: with 4 views the fifth region aims view 0 again. The
// counter advances before any check, so a region outside the circle still uses up its turn and the
// later ones keep their views.
void Renderer::aimLocked(const Region& region) {
  const int ptz = m_views.ptzCount();
  const int index = ptz > 0 ? m_regionsAimed % ptz : 0;
  ++m_regionsAimed;
  if (ptz == 0 || m_pictureWidth <= 0) return;
  const LensCircle circle = lensCircle(m_fec, m_type, m_pictureWidth, m_pictureHeight);
  // Reference grid to picture pixels, each axis by its own scale. With a grid 1000 wide and a
  // picture 2000 wide, a region from 400 to 600 has its centre at x = 1000 and is 400 pixels wide;
  // in a circle of radius 1000 with a half angle of 90 degrees its fov is 400 / 1000 * 90 = 36
  // degrees.
  const double sx = double(m_pictureWidth) / region.referenceWidth;
  const double sy = double(m_pictureHeight) / region.referenceHeight;
  const double cx = (region.left + region.right) / 2.0 * sx, cy = (region.top + region.bottom) / 2.0 * sy;
  Vec3 local;
  if (!circle.toLocal(cx, cy, local)) {
    qCDebug(lcDomelo) << "Renderer: a display region outside the lens circle is not aimed at";
    return;
  }
  // Equidistant lens: the angle across the region grows with its width in pixels.
  const double fov = (region.right - region.left) * sx / circle.radius * circle.halfFov;
  m_views.aim(index, lensFrame(m_mount).toWorld(local), fov);
}

void Renderer::aimKeptRegionsLocked() {
  // Restarting the count gives the oldest kept region the first PTZ view. A later displayRect()
  // carries on from where this pass ends.
  m_regionsAimed = 0;
  if (m_pictureWidth <= 0) return;
  for (const Region& r : m_regions) aimLocked(r);
}

int Renderer::setPicture(const uint8_t* y, const uint8_t* u, const uint8_t* v, intptr_t size, int32_t yStride,
                         int32_t uvStride) {
  if (!y || !u || !v || size < 0) return DOMELO_ERR_PARAM;
  // The size is packed with the width above the low 16 bits and the height in them: 1920 x 1080
  // arrives as 1920 * 65536 + 1080 = 125830200.
  const int64_t width = int64_t(size) >> 16, height = int64_t(size) & 0xFFFF;
  if (width < DOMELO_MIN_PICTURE_SIZE || width > DOMELO_MAX_PICTURE_SIZE ||
      height < DOMELO_MIN_PICTURE_SIZE || height > DOMELO_MAX_PICTURE_SIZE)
    return DOMELO_ERR_PARAM;
  const int32_t chromaWidth = int32_t((width + 1) / 2);
  if (yStride < width || uvStride < chromaWidth || yStride > 4 * DOMELO_MAX_PICTURE_SIZE ||
      uvStride > 4 * DOMELO_MAX_PICTURE_SIZE)
    return DOMELO_ERR_PARAM;
  // The copy runs before m_mutex is taken, so gestures do not wait for it. If it throws, the
  // stored picture size and the waiting regions are unchanged.
  m_pictures.put(y, u, v, int(width), int(height), yStride, uvStride);
  std::lock_guard lock(m_mutex);
  m_pictureWidth = int(width);
  m_pictureHeight = int(height);
  if (m_regionsWaiting) {
    m_regionsWaiting = false;
    aimKeptRegionsLocked();
  }
  return DOMELO_OK;
}

int Renderer::viewCount() const {
  std::lock_guard lock(m_mutex);
  return int(m_views.views().size());
}

int Renderer::viewInfo(int32_t index, DomeloViewInfo* info) const {
  if (!info) return DOMELO_ERR_PARAM;
  std::lock_guard lock(m_mutex);
  const std::vector<View>& views = m_views.views();
  if (index < 0 || size_t(index) >= views.size()) return DOMELO_ERR_PARAM;
  const View& v = views[size_t(index)];
  *info = {};
  info->kind = v.kind;
  info->x = v.rect.x;
  info->y = v.rect.y;
  info->width = v.rect.width;
  info->height = v.rect.height;
  info->yaw = float(degrees(v.yaw));
  info->pitch = float(degrees(v.pitch));
  info->zoom = float(v.zoom);
  // Views of other kinds keep the fov of 0 set by the clearing above. For a panorama, zoom divides
  // the span: 360 degrees at zoom 2 shows 180.
  if (v.kind == DOMELO_VIEW_PTZ) info->fov = float(degrees(ptzFov(v)));
  if (v.kind == DOMELO_VIEW_PANORAMA) info->fov = float(degrees(v.span / v.zoom));
  return DOMELO_OK;
}

int Renderer::touchReadyLocked(float x, float y) const {
  if (!finiteWithin(x, kMaxTouchCoordinate) || !finiteWithin(y, kMaxTouchCoordinate)) return DOMELO_ERR_PARAM;
  // m_width stays 0 until init() succeeds, so touches before that are refused: there is no output
  // size yet to place them in.
  return m_width > 0 ? DOMELO_OK : DOMELO_ERR_STATE;
}

int Renderer::touchDown(float x, float y) {
  std::lock_guard lock(m_mutex);
  if (int r = touchReadyLocked(x, y)) return r;
  m_views.touchDown(x, y);
  return DOMELO_OK;
}

int Renderer::touchUp(float x, float y) {
  std::lock_guard lock(m_mutex);
  if (int r = touchReadyLocked(x, y)) return r;
  m_views.touchUp();
  return DOMELO_OK;
}

int Renderer::touchMove(float x, float y) {
  std::lock_guard lock(m_mutex);
  if (int r = touchReadyLocked(x, y)) return r;
  m_views.touchMove(x, y);
  return DOMELO_OK;
}

int Renderer::fling(float speedX, float speedY) {
  if (!finiteWithin(speedX, kMaxFlingInput) || !finiteWithin(speedY, kMaxFlingInput)) return DOMELO_ERR_PARAM;
  std::lock_guard lock(m_mutex);
  if (m_width <= 0) return DOMELO_ERR_STATE;
  m_views.fling(speedX, speedY);
  return DOMELO_OK;
}

int Renderer::pinch(float factor) {
  if (!std::isfinite(factor) || factor < kMinPinch || factor > kMaxPinch) return DOMELO_ERR_PARAM;
  std::lock_guard lock(m_mutex);
  if (m_width <= 0) return DOMELO_ERR_STATE;
  m_views.pinch(factor);
  return DOMELO_OK;
}

int Renderer::autoAdjust() {
  std::lock_guard lock(m_mutex);
  m_views.autoAdjust();
  return DOMELO_OK;
}

// Call with m_glMutex held. It tells a canvas that was never prepared or was released
// (DOMELO_ERR_STATE) from one whose context is not current on this thread (DOMELO_ERR_NO_CONTEXT).
int Renderer::canvasReady() const {
  if (!m_canvas) return DOMELO_ERR_STATE;
  return m_canvas->isCurrent() ? DOMELO_OK : DOMELO_ERR_NO_CONTEXT;
}

int Renderer::prepare() {
  std::lock_guard glLock(m_glMutex);
  if (m_canvas && m_canvas->isCurrent()) return DOMELO_OK;
  if (m_canvas) {
    // Prepared before in another context: start again in this one.
    m_canvas->destroy();
    m_canvas.reset();
    std::lock_guard lock(m_mutex);
    // The new canvas has no framebuffer, so init() must be called again; until then gestures
    // return DOMELO_ERR_STATE.
    m_width = m_height = 0;
  }
  int error = DOMELO_OK;
  m_canvas = GlCanvas::create(error);
  return m_canvas ? DOMELO_OK : error;
}

int Renderer::init(int32_t width, int32_t height) {
  if (width < 1 || width > DOMELO_MAX_OUTPUT_SIZE || height < 1 || height > DOMELO_MAX_OUTPUT_SIZE)
    return DOMELO_ERR_PARAM;
  std::lock_guard glLock(m_glMutex);
  if (int r = canvasReady()) return r;
  // The framebuffer comes first: if it fails, the views and the gesture methods keep the size they
  // had.
  if (int r = m_canvas->resize(width, height)) return r;
  std::lock_guard lock(m_mutex);
  m_width = width;
  m_height = height;
  m_views.setOutputSize(width, height);
  return DOMELO_OK;
}

int Renderer::draw() {
  std::lock_guard glLock(m_glMutex);
  if (int r = canvasReady()) return r;
  if (m_canvas->width() <= 0) return DOMELO_ERR_STATE;
  // No new picture since the last draw means the textures are used as they are. Uploading before
  // m_mutex is taken keeps setters and gestures from waiting on it.
  if (std::unique_ptr<UploadPicture> picture = m_pictures.take()) {
    m_canvas->upload(*picture);
    m_pictures.giveBack(std::move(picture));
  }
  GlCanvas::Pass pass;
  {
    std::lock_guard lock(m_mutex);
    const double now = m_clock();
    // A negative m_lastTick means there is no earlier draw to measure from, so the first one moves
    // nothing.
    if (m_lastTick >= 0) m_views.advance(now - m_lastTick);
    m_lastTick = now;
    pass.views = m_views.views();
    pass.coverage = m_views.coverage();
    // Uses the size of the uploaded picture, not m_pictureWidth: setPicture() may already have
    // stored the size of a newer picture that is not in the textures yet.
    pass.circle = m_canvas->circleFor(m_fec, m_type);
    pass.fullRange = m_fullRange;
    pass.ownFramebuffer = m_ownFramebuffer;
  }
  m_canvas->draw(pass);
  return DOMELO_OK;
}

int Renderer::readPixels(uint8_t* rgba, int32_t width, int32_t height, int32_t stride) {
  // The product is taken in 64 bits because width * 4 could overflow an int32_t for a large width.
  if (!rgba || width < 1 || height < 1 || int64_t(stride) < int64_t(width) * 4) return DOMELO_ERR_PARAM;
  std::lock_guard glLock(m_glMutex);
  if (int r = canvasReady()) return r;
  {
    std::lock_guard lock(m_mutex);
    // With TARGET set to CURRENT, draws go to the caller's framebuffer, so the canvas's own image
    // would not show the last one.
    if (!m_ownFramebuffer) return DOMELO_ERR_STATE;
  }
  return m_canvas->read(rgba, width, height, stride);
}

int Renderer::outputTexture(uint32_t* texture) {
  if (!texture) return DOMELO_ERR_PARAM;
  std::lock_guard glLock(m_glMutex);
  if (int r = canvasReady()) return r;
  if (m_canvas->outputTexture() == 0) return DOMELO_ERR_STATE;
  *texture = m_canvas->outputTexture();
  return DOMELO_OK;
}

int Renderer::release() {
  std::lock_guard glLock(m_glMutex);
  // Repeated calls are harmless, and prepare() can make a new canvas afterwards.
  if (m_canvas) {
    m_canvas->destroy();
    m_canvas.reset();
  }
  return DOMELO_OK;
}

}  // namespace domelo
