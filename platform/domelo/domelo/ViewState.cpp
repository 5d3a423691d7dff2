#include "domelo/ViewState.h"

#include <algorithm>
#include <cmath>

#include "domelo/ViewLimits.h"

namespace domelo {

namespace {

// The views that move with view `index`: those with its link, or itself alone.
std::vector<size_t> groupOf(const std::vector<View>& views, size_t index) {
  std::vector<size_t> group;
  const int link = views[index].link;
  for (size_t i = 0; i < views.size(); ++i)
    if (i == index || (link != 0 && views[i].link == link)) group.push_back(i);
  return group;
}

// Clamps the group of view `index` by one correction for all, the largest any
// of them needs, so linked views stay the same angle apart.
void clampGroupIn(std::vector<View>& views, size_t index, const Coverage& coverage, double margin) {
  double yawFix = 0, pitchFix = 0;
  const std::vector<size_t> group = groupOf(views, index);
  for (size_t i : group) {
    View kept = views[i];
    clampView(kept, coverage, margin);
    const double y = wrapAngle(kept.yaw - views[i].yaw), p = kept.pitch - views[i].pitch;
    if (std::abs(y) > std::abs(yawFix)) yawFix = y;
    if (std::abs(p) > std::abs(pitchFix)) pitchFix = p;
  }
  for (size_t i : group) {
    views[i].yaw += yawFix;
    views[i].pitch += pitchFix;
    clampView(views[i], coverage, margin);
  }
}

// Done easing once every angle is this close to its target.
constexpr double kSettled = 1e-4;

}  // namespace

ViewState::ViewState() { m_views = layoutViews(m_shape, m_coverage, m_width, m_height); }

void ViewState::setCoverage(const Coverage& coverage) {
  const bool newMount = coverage.mount != m_coverage.mount;
  m_coverage = coverage;
  if (newMount) {
    setShape(m_shape);
    return;
  }
  for (size_t i = 0; i < m_views.size(); ++i) clampGroupIn(m_views, i, m_coverage, 0);
}

void ViewState::setShape(int32_t shape) {
  m_shape = shape;
  m_views = layoutViews(shape, m_coverage, m_width, m_height);
  m_active = -1;
  m_down = m_flinging = m_settling = false;
}

void ViewState::setOutputSize(int width, int height) {
  m_width = std::max(1, width);
  m_height = std::max(1, height);
  relayoutViews(m_views, m_shape, m_width, m_height);
  for (size_t i = 0; i < m_views.size(); ++i) clampGroupIn(m_views, i, m_coverage, 0);
}

int ViewState::viewAt(double x, double y) const {
  for (size_t i = 0; i < m_views.size(); ++i)
    if (m_views[i].rect.contains(x, y)) return int(i);
  return -1;
}

void ViewState::touchDown(double x, double y) {
  m_active = viewAt(x, y);
  m_down = true;
  m_lastX = x;
  m_lastY = y;
  m_flinging = m_settling = false;
}

void ViewState::touchMove(double x, double y) {
  if (!m_down || m_active < 0) return;
  dragBy(m_active, x - m_lastX, y - m_lastY, m_lastX, m_lastY);
  m_lastX = x;
  m_lastY = y;
}

// The position of a release is not used: the program sends the fling's
// displacement as a release position before the real one.
void ViewState::touchUp() { m_down = false; }

void ViewState::fling(double speedX, double speedY) {
  m_down = false;
  if (m_active < 0) return;
  const double speed = std::hypot(speedX, speedY);
  const double cut = speed > kMaxFlingSpeed ? kMaxFlingSpeed / speed : 1.0;
  m_speedX = speedX * cut;
  m_speedY = speedY * cut;
  m_flinging = speed * cut >= kFlingStopSpeed;
}

void ViewState::pinch(double factor) {
  const int index = m_active >= 0 ? m_active : (m_views.empty() ? -1 : 0);
  if (index < 0) return;
  for (size_t i : groupOf(m_views, size_t(index))) m_views[i].zoom *= factor;
  // A wheel has no release to settle after: keep the strict limits at once.
  clampGroupIn(m_views, size_t(index), m_coverage, 0);
}

void ViewState::autoAdjust() { m_settling = true; }

void ViewState::dragBy(int index, double dx, double dy, double anchorX, double anchorY) {
  View& v = m_views[size_t(index)];
  double turn = 0, rise = 0;  // yaw and pitch changes
  bool tangentPitch = false;  // panorama: rise is in the elevation's tangent
  switch (v.kind) {
    case DOMELO_VIEW_CIRCLE: {
      // The circle turns with the finger about its centre (y up for the angle).
      const double rx = anchorX - v.rect.centreX(), ry = v.rect.centreY() - anchorY;
      const double nx = rx + dx, ny = ry - dy;
      if (std::hypot(rx, ry) > 1 && std::hypot(nx, ny) > 1)
        turn = std::atan2(rx * ny - ry * nx, rx * nx + ry * ny);
      break;
    }
    case DOMELO_VIEW_PANORAMA: {
      const double scale = panoramaPixelsPerRadian(v);
      turn = dx / scale;
      rise = dy / scale;
      tangentPitch = true;
      break;
    }
    case DOMELO_VIEW_PTZ: {
      const double perPixel = ptzFov(v) / std::max(1, v.rect.width);
      turn = dx * perPixel;
      rise = dy * perPixel;
      break;
    }
    case DOMELO_VIEW_DOME:
    case DOMELO_VIEW_CYLINDER:
      // The solid turns with the finger: the eye goes the other way round.
      turn = -dx * kPi / std::max(1, v.rect.width);
      rise = dy * (kPi / 2) / std::max(1, v.rect.height);
      break;
    default: return;
  }
  const double pitch = tangentPitch ? std::atan(std::tan(v.pitch) + rise) : v.pitch + rise;
  for (size_t i : groupOf(m_views, size_t(index))) {
    m_views[i].yaw += turn;
    m_views[i].pitch = pitch;
  }
  clampGroupIn(m_views, size_t(index), m_coverage, kRubberBand);
}

bool ViewState::aim(int ptzIndex, const Vec3& direction, double fov) {
  int seen = 0;
  for (View& v : m_views) {
    if (v.kind != DOMELO_VIEW_PTZ || seen++ != ptzIndex) continue;
    const Vec3 d = direction.normalized();
    v.yaw = std::atan2(d.y, d.x);
    v.pitch = std::asin(std::clamp(d.z, -1.0, 1.0));
    v.zoom = kPtzBaseFov / std::max(fov, 1e-3);
    clampView(v, m_coverage, 0);
    return true;
  }
  return false;
}

int ViewState::ptzCount() const {
  return int(
      std::count_if(m_views.begin(), m_views.end(), [](const View& v) { return v.kind == DOMELO_VIEW_PTZ; }));
}

void ViewState::advance(double seconds) {
  const double step = std::clamp(seconds, 0.0, kMaxStep);
  if (m_flinging && m_active >= 0 && size_t(m_active) < m_views.size()) {
    dragBy(m_active, m_speedX * step, m_speedY * step, m_lastX, m_lastY);
    const double slow = std::exp(-step / kFlingTimeConstant);
    m_speedX *= slow;
    m_speedY *= slow;
    if (std::hypot(m_speedX, m_speedY) < kFlingStopSpeed) {
      m_flinging = false;
      m_settling = true;
    }
  } else {
    m_flinging = false;
  }
  if (m_settling && !m_flinging && !m_down) m_settling = settleStep(step);
}

bool ViewState::settleStep(double seconds) {
  std::vector<View> target = m_views;
  for (size_t i = 0; i < target.size(); ++i) clampGroupIn(target, i, m_coverage, 0);
  const double share = 1.0 - std::exp(-seconds / kSettleTimeConstant);
  bool moving = false;
  for (size_t i = 0; i < m_views.size(); ++i) {
    View& v = m_views[i];
    const double yawGap = wrapAngle(target[i].yaw - v.yaw), pitchGap = target[i].pitch - v.pitch;
    if (std::abs(yawGap) < kSettled && std::abs(pitchGap) < kSettled) {
      v = target[i];
      continue;
    }
    moving = true;
    v.yaw = wrapAngle(v.yaw + yawGap * share);
    v.pitch += pitchGap * share;
  }
  return moving;
}

}  // namespace domelo
