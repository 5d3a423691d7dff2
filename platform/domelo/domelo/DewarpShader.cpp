/*
 * Builds one GLSL program per view kind and draws a view as a single triangle, whose fragment
 * shader maps every pixel back to a picture position. create() compiles the programs in the
 * current context; after that a draw runs as begin(), one drawView() per view, then end(). begin()
 * only stores the lens values, and a program receives them when drawView() first uses it in that
 * draw, so a kind that is not shown costs no uniform calls. The caller sets the viewport, the
 * vertex array and the plane textures before drawView().
 */
#include "domelo/DewarpShader.h"

#include <QOpenGLExtraFunctions>
#include <cmath>

#include "domelo/DomeloLog.h"

namespace domelo {

namespace {

// GLSL wants #version ahead of everything else, so the headers stay apart from the shared source
// and go in front of it. GLSL ES has no default float precision in fragment shaders, hence the
// precision lines.
const char* kDesktopHeader = "#version 150\n";
const char* kEsHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// A triangle that covers the viewport; vTile runs 0..1 across the view with
// y = 0 at the view's top row.
const char* kVertexShader = R"(
out vec2 vTile;
uniform float topRowFirst;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec2 t = p * 0.5 + 0.5;
  vTile = vec2(t.x, topRowFirst > 0.5 ? t.y : 1.0 - t.y);
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// One program per view kind (VIEW_KIND, the numbers of DomeloViewKind): a
// software rasteriser runs every branch of a shader under a mask, so one
// program for all kinds would pay for all of them at every pixel. The
// `first`, `second` and `third` values are described at ViewUniforms.
const char* kFragmentShader = R"(
in vec2 vTile;
out vec4 fragColour;
uniform sampler2D planeY;
uniform sampler2D planeUV;  // U in red, V in green
uniform vec2 pictureSize;   // pixels
uniform vec2 circleCentre;  // picture pixels
uniform float circleRadius; // picture pixels
uniform float halfFov;      // radians from the lens axis at the circle's edge
uniform vec2 lensTurn;      // cosine and sine of the picture's counter-clockwise turn
uniform vec3 lensRight;     // the lens's axes in world coordinates
uniform vec3 lensUp;
uniform vec3 lensAxis;
uniform float fullRange;
uniform vec2 viewSize;      // pixels
uniform vec4 first;
uniform vec4 second;
uniform vec4 third;

const vec3 kBeyond = vec3(0.0);      // where the lens sees nothing
const vec3 kSolidBack = vec3(0.08);  // around the 3-D solids
const float kInnerShade = 0.6;       // the inner side of a solid, seen over its rim

// BT.601 YUV at a picture position to RGB.
vec3 pictureAt(vec2 p) {
  vec2 tc = p / pictureSize;
  float y = texture(planeY, tc).r;
  vec2 chroma = texture(planeUV, tc).rg - 0.5;
  float u = chroma.x;
  float v = chroma.y;
  if (fullRange < 0.5) {
    y = (y - 16.0 / 255.0) * (255.0 / 219.0);
    u *= 255.0 / 224.0;
    v *= 255.0 / 224.0;
  }
  return clamp(vec3(y + 1.402 * v, y - 0.344136 * u - 0.714136 * v, y + 1.772 * u), 0.0, 1.0);
}

// The picture at an offset from the circle centre (pixels, y up), faded out
// over the last pixel of the circle and black outside it.
vec3 circleAt(vec2 offset) {
  float inside = clamp(circleRadius - length(offset) + 0.5, 0.0, 1.0);
  vec2 p = circleCentre + vec2(offset.x, -offset.y);
  if (inside <= 0.0 || p.x < 0.0 || p.y < 0.0 || p.x > pictureSize.x || p.y > pictureSize.y) return kBeyond;
  return mix(kBeyond, pictureAt(p), inside);
}

// A lens-local direction (x right, y up in the picture, z along the axis):
// equidistant, the distance from the centre grows with the angle off the axis.
vec3 lensColour(vec3 l) {
  float side = length(l.xy);
  float off = atan(side, l.z);
  if (off > halfFov + 0.01) return kBeyond;
  float r = off / halfFov * circleRadius;
  vec2 across = side > 1e-7 ? l.xy / side : vec2(1.0, 0.0);
  across = vec2(across.x * lensTurn.x - across.y * lensTurn.y, across.x * lensTurn.y + across.y * lensTurn.x);
  return circleAt(r * across);
}

vec3 worldColour(vec3 d) { return lensColour(vec3(dot(d, lensRight), dot(d, lensUp), dot(d, lensAxis))); }

vec3 circleView() {
  vec2 q = (vTile - 0.5) * viewSize;
  q.y = -q.y;
  float scale = min(viewSize.x, viewSize.y) / (2.0 * circleRadius) * first.y;
  float c = cos(first.x), s = sin(first.x);
  // Turning the shown circle by +turn: the pixel shows the point turned back.
  return circleAt(vec2(c * q.x + s * q.y, -s * q.x + c * q.y) / scale);
}

// Azimuth falls to the right; rows are evenly spaced in the elevation's
// tangent, so upright lines stay straight.
vec3 panoramaView() {
  float azimuth = first.x - (vTile.x - 0.5) * viewSize.x / first.y;
  float rise = first.z - (vTile.y - 0.5) * viewSize.y / first.y;
  return worldColour(normalize(vec3(cos(azimuth), sin(azimuth), rise)));
}

// A pinhole camera: every straight line stays straight.
vec3 ptzView() {
  float pan = first.x, tilt = first.y;
  vec3 f = vec3(cos(tilt) * cos(pan), cos(tilt) * sin(pan), sin(tilt));
  vec3 r = vec3(sin(pan), -cos(pan), 0.0);
  vec3 u = cross(r, f);
  float x = (2.0 * vTile.x - 1.0) * first.z;
  float y = (1.0 - 2.0 * vTile.y) * first.z * viewSize.y / viewSize.x;
  return worldColour(normalize(f + x * r + y * u));
}

// The ray of this pixel from the onlooker's eye, which looks at `target`.
void eyeRay(vec3 target, out vec3 origin, out vec3 dir) {
  float yaw = first.x, pitch = first.y;
  origin = target + first.z * vec3(cos(pitch) * cos(yaw), cos(pitch) * sin(yaw), sin(pitch));
  vec3 f = normalize(target - origin);
  vec3 r = normalize(cross(f, vec3(0.0, 0.0, 1.0)));
  vec3 u = cross(r, f);
  float x = (2.0 * vTile.x - 1.0) * first.w * viewSize.x / viewSize.y;
  float y = (1.0 - 2.0 * vTile.y) * first.w;
  dir = normalize(f + x * r + y * u);
}

// The circle laid on a unit half sphere (its axis up), seen from outside.
vec3 domeView() {
  vec3 o, d;
  eyeRay(vec3(0.0, 0.0, 0.3), o, d);
  float b = dot(o, d);
  float disc = b * b - (dot(o, o) - 1.0);
  if (disc < 0.0) return kSolidBack;
  float s = sqrt(disc);
  vec3 near = o + (-b - s) * d;
  if (near.z >= 0.0) return lensColour(near);
  vec3 far = o + (-b + s) * d;
  if (far.z >= 0.0) return lensColour(far) * kInnerShade;
  return kSolidBack;
}

// The panorama on a unit cylinder of height 1, seen from outside.
vec3 cylinderView() {
  vec3 o, d;
  eyeRay(vec3(0.0, 0.0, 0.5), o, d);
  float a = dot(d.xy, d.xy);
  float b = dot(o.xy, d.xy);
  float disc = b * b - a * (dot(o.xy, o.xy) - 1.0);
  if (a < 1e-8 || disc < 0.0) return kSolidBack;
  float s = sqrt(disc);
  float shade = 1.0;
  float t = (-b - s) / a;
  vec3 p = o + t * d;
  if (t < 0.0 || p.z < 0.0 || p.z > 1.0) {
    t = (-b + s) / a;
    p = o + t * d;
    shade = kInnerShade;
    if (t < 0.0 || p.z < 0.0 || p.z > 1.0) return kSolidBack;
  }
  float turn = atan(p.y, p.x) - second.y;
  turn -= 6.28318530718 * floor((turn + 3.14159265359) / 6.28318530718);
  float azimuth = second.x - turn * second.z;
  float elevation = mix(third.x, third.y, p.z);
  return worldColour(vec3(cos(elevation) * cos(azimuth), cos(elevation) * sin(azimuth), sin(elevation))) * shade;
}

void main() {
#if VIEW_KIND == 0
  vec3 c = circleView();
#elif VIEW_KIND == 1
  vec3 c = panoramaView();
#elif VIEW_KIND == 2
  vec3 c = ptzView();
#elif VIEW_KIND == 3
  vec3 c = domeView();
#else
  vec3 c = cylinderView();
#endif
  fragColour = vec4(c, 1.0);
}
)";

}  // namespace

// A failure at one kind drops the programs already built for the others. That keeps isCreated()
// right although it looks at program 0 only: either all kinds are there or none.
bool DewarpShader::create(bool openGlEs) {
  const QByteArray header = openGlEs ? kEsHeader : kDesktopHeader;
  for (int kind = 0; kind < kKinds; ++kind) {
    auto program = std::make_unique<QOpenGLShaderProgram>();
    // For kind 2 the source is the header, then "#define VIEW_KIND 2", then the shared body, whose
    // #if leaves only the call of ptzView() in main().
    const QByteArray fragment =
        header + "#define VIEW_KIND " + QByteArray::number(kind) + "\n" + kFragmentShader;
    // The chain stops at the first step that fails, so the log printed below belongs to that step.
    if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, header + kVertexShader) ||
        !program->addShaderFromSourceCode(QOpenGLShader::Fragment, fragment) || !program->link()) {
      qCWarning(lcDomelo) << "DewarpShader::create: the shader of view kind" << kind
                          << "does not build:" << program->log();
      destroy();
      return false;
    }
    // Locations exist only after linking. A uniform that a kind does not read, such as `second` in
    // the PTZ program, may be removed by the driver and then has location -1, which
    // setUniformValue ignores.
    Program& p = m_programs[kind];
    p.viewSize = program->uniformLocation("viewSize");
    p.first = program->uniformLocation("first");
    p.second = program->uniformLocation("second");
    p.third = program->uniformLocation("third");
    p.program = std::move(program);
  }
  return true;
}

// Also clears up after a create() that stopped halfway, so null entries are normal here. The
// stored locations stay until the next create() overwrites them.
void DewarpShader::destroy() {
  for (Program& p : m_programs) p.program.reset();
}

// Uniform values belong to a program, so new lens values make those in every program stale.
// m_bound is cleared because other code may have bound a program since the last draw; the first
// drawView() then binds in any case.
void DewarpShader::begin(const LensUniforms& lens) {
  m_lens = lens;
  for (Program& p : m_programs) p.lensSet = false;
  m_bound = nullptr;
}

// The program must be bound, since uniforms are written to the current one. Looking them up by
// name is affordable here because it happens at most once per program and draw; the values that
// change per view use stored locations.
void DewarpShader::setLens(QOpenGLShaderProgram& p) const {
  // Samplers take the index of a texture unit as an integer. GlCanvas::draw() binds its plane
  // textures in this same order.
  p.setUniformValue("planeY", 0);
  p.setUniformValue("planeUV", 1);
  p.setUniformValue("pictureSize", float(m_lens.pictureWidth), float(m_lens.pictureHeight));
  p.setUniformValue("circleCentre", float(m_lens.circle.centreX), float(m_lens.circle.centreY));
  p.setUniformValue("circleRadius", float(m_lens.circle.radius));
  p.setUniformValue("halfFov", float(m_lens.circle.halfFov));
  // Worked out once here and not at every pixel. A rotation of pi/2 gives (0, 1), with which
  // lensColour() turns the direction (1, 0), right in the picture, into (0, 1), up.
  p.setUniformValue("lensTurn", float(std::cos(m_lens.circle.rotation)),
                    float(std::sin(m_lens.circle.rotation)));
  auto vec = [](const Vec3& v) { return QVector3D(float(v.x), float(v.y), float(v.z)); };
  // worldColour() takes the dot product of a room direction with each of these to get lens-local
  // coordinates, which works only if the three are unit vectors at right angles.
  p.setUniformValue("lensRight", vec(m_lens.frame.right));
  p.setUniformValue("lensUp", vec(m_lens.frame.up));
  p.setUniformValue("lensAxis", vec(m_lens.frame.axis));
  // The flags travel as floats that the shader compares with 0.5. With 0 here, luma is stretched:
  // 16/255 becomes 0 and 235/255 becomes 1.
  p.setUniformValue("fullRange", m_lens.fullRange ? 1.0f : 0.0f);
  // With 1, vTile.y = 0 falls on clip y = -1, which is framebuffer row 0; with 0 it falls on clip
  // y = +1, the last row.
  p.setUniformValue("topRowFirst", m_lens.topRowFirst ? 1.0f : 0.0f);
}

// Needs a create() that succeeded and a begin() for this draw. Binding comes first, then the lens
// values if this program lacks them, then the values of the view.
void DewarpShader::drawView(QOpenGLExtraFunctions& gl, const View& view, const ViewUniforms& values) {
  // The kind is an index into m_programs, so a number outside 0..4 draws nothing and leaves the
  // view's area as it was.
  if (view.kind < 0 || view.kind >= kKinds) return;
  Program& p = m_programs[view.kind];
  // Four PTZ views in a row bind their program once and set its lens values once.
  if (m_bound != p.program.get()) {
    p.program->bind();
    m_bound = p.program.get();
  }
  if (!p.lensSet) {
    setLens(*p.program);
    p.lensSet = true;
  }
  QOpenGLShaderProgram& program = *p.program;
  // Set for every view, since two views of one kind still differ in size and direction.
  program.setUniformValue(p.viewSize, float(view.rect.width), float(view.rect.height));
  program.setUniformValue(p.first, values.first[0], values.first[1], values.first[2], values.first[3]);
  program.setUniformValue(p.second, values.second[0], values.second[1], values.second[2], values.second[3]);
  program.setUniformValue(p.third, values.third[0], values.third[1], values.third[2], values.third[3]);
  // No vertex buffer is read: the vertex shader makes the corners (-1, -1), (3, -1) and (-1, 3)
  // from gl_VertexID, and clipping cuts the triangle down to the viewport.
  gl.glDrawArrays(GL_TRIANGLES, 0, 3);
}

// m_bound is null when no view was drawn, and then there is nothing to release.
void DewarpShader::end() {
  if (m_bound) m_bound->release();
  m_bound = nullptr;
}

}  // namespace domelo
