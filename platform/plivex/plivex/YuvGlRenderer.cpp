/*
 * Draws 4:2:0 pictures by letting the GPU scale them and convert them to RGB. initialize() must
 * succeed first; upload() then copies the three planes into textures and records size, range and
 * padding ratios, and render() turns those and the RenderParams into uniforms for one quad. The
 * textures keep the picture between calls, so a repaint or a colour or region change needs no new
 * upload. m_program gates it all: while it is null, upload() refuses and render() only clears to
 * black.
 */
#include "plivex/YuvGlRenderer.h"

#include <cmath>

#include "plivex/YuvConverter.h"

namespace plivex {

namespace {

const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 texCoord;
varying vec2 vTexCoord;
void main() {
  vTexCoord = texCoord;
  gl_Position = vec4(position, 0.0, 1.0);
}
)";

// BT.601 YUV to RGB with the colour adjustments: contrast pivots on mid grey,
// saturation scales and hue turns the chroma vector.
const char* kFragmentShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 vTexCoord;
uniform sampler2D planeY;
uniform sampler2D planeU;
uniform sampler2D planeV;
uniform vec4 crop;        // x, y, width, height of the shown part, 0..1
uniform vec2 texScale;    // visible width / texture width: luma, chroma
uniform float fullRange;  // 1.0 for full-range pictures
uniform float brightness; // added, -0.25 .. 0.25
uniform float contrast;   // gain around mid grey
uniform float saturation; // chroma gain
uniform vec2 hueRotation; // cos, sin
void main() {
  vec2 tc = crop.xy + vTexCoord * crop.zw;
  float y = texture2D(planeY, vec2(tc.x * texScale.x, tc.y)).r;
  float u = texture2D(planeU, vec2(tc.x * texScale.y, tc.y)).r - 0.5;
  float v = texture2D(planeV, vec2(tc.x * texScale.y, tc.y)).r - 0.5;
  if (fullRange < 0.5) {
    y = (y - 16.0 / 255.0) * (255.0 / 219.0);
    u *= 255.0 / 224.0;
    v *= 255.0 / 224.0;
  }
  vec2 c = vec2(u * hueRotation.x - v * hueRotation.y, u * hueRotation.y + v * hueRotation.x) * saturation;
  y = (y - 0.5) * contrast + 0.5 + brightness;
  vec3 rgb = vec3(y + 1.402 * c.y, y - 0.344136 * c.x - 0.714136 * c.y, y + 1.772 * c.x);
  gl_FragColor = vec4(clamp(rgb, 0.0, 1.0), 1.0);
}
)";

// Applied after range expansion, where 1.0 is full scale, so 0.25 is about 64 of 255 steps.
constexpr double kBrightnessRange = 0.25;  // of full scale at the ends of the brightness scale

}  // namespace

YuvGlRenderer::~YuvGlRenderer() = default;  // GL objects need the context: release() frees them

bool YuvGlRenderer::initialize() {
  initializeOpenGLFunctions();
  // Kept local until everything has succeeded: a failed compile or link leaves m_program null and
  // no textures made.
  auto program = std::make_unique<QOpenGLShaderProgram>();
  if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader) ||
      !program->addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader))
    return false;
  // Locations take effect only at link time, so they are bound before it; render() passes the
  // arrays by these numbers.
  program->bindAttributeLocation("position", 0);
  program->bindAttributeLocation("texCoord", 1);
  if (!program->link()) return false;
  glGenTextures(3, m_textures);
  for (GLuint t : m_textures) {
    glBindTexture(GL_TEXTURE_2D, t);
    // The default minifying filter expects mipmaps, which are never made here; without this the
    // textures would be incomplete and not sample.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  m_program = std::move(program);
  return true;
}

void YuvGlRenderer::uploadPlane(int plane, const uint8_t* data, int stride, int width, int height) {
  glBindTexture(GL_TEXTURE_2D, m_textures[plane]);
  // Rows are tightly packed at `stride` bytes; the default alignment of 4 would read a 362-byte
  // row as 364 and skew the plane.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The texture is as wide as the line stride, so the planes go up in one
  // call; the shader only samples the visible width.
  const QSize size(stride, height);
  if (m_planeSizes[plane] != size) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, stride, height, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, data);
    m_planeSizes[plane] = size;
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, stride, height, GL_LUMINANCE, GL_UNSIGNED_BYTE, data);
  }
  // A 720-pixel line with a stride of 768 gives 0.9375, which keeps sampling off the padding. The
  // shader has one chroma scale, taken from plane 1 and used for plane 2 too.
  if (plane < 2) m_texScale[plane] = float(width) / float(stride);
}

bool YuvGlRenderer::upload(const AVFrame& picture) {
  if (!m_program) return false;
  const auto format = AVPixelFormat(picture.format);
  if (format != AV_PIX_FMT_YUV420P && format != AV_PIX_FMT_YUVJ420P) return false;
  if (picture.width <= 0 || picture.height <= 0 || picture.linesize[0] <= 0) return false;
  // Chroma rounds up: a 5x5 picture has 3x3 chroma planes.
  const int cw = (picture.width + 1) / 2, ch = (picture.height + 1) / 2;
  uploadPlane(0, picture.data[0], picture.linesize[0], picture.width, picture.height);
  uploadPlane(1, picture.data[1], picture.linesize[1], cw, ch);
  uploadPlane(2, picture.data[2], picture.linesize[2], cw, ch);
  m_pictureSize = QSize(picture.width, picture.height);
  m_fullRange = format == AV_PIX_FMT_YUVJ420P || picture.color_range == AVCOL_RANGE_JPEG;
  return true;
}

void YuvGlRenderer::render(QSize viewport, const RenderParams& params) {
  glViewport(0, 0, viewport.width(), viewport.height());
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  if (!m_program || !hasPicture() || !params.renderEnabled) return;

  // sourceRect() reads only the width and height, so an otherwise zeroed frame will do.
  AVFrame shape{};
  shape.width = m_pictureSize.width();
  shape.height = m_pictureSize.height();
  int x, y, w, h;
  YuvConverter::sourceRect(shape, params.region, x, y, w, h);
  const float W = float(shape.width), H = float(shape.height);

  const ColorAdjust& c = params.color;
  const double angle = double(c.hue - ColorAdjust::kNeutral) / ColorAdjust::kNeutral * M_PI;
  m_program->bind();
  m_program->setUniformValue("planeY", 0);
  m_program->setUniformValue("planeU", 1);
  m_program->setUniformValue("planeV", 2);
  // In fractions of the picture: a region from 480,270 to 1440,810 of 1920x1080 gives 0.25, 0.25,
  // 0.5, 0.5.
  m_program->setUniformValue("crop", float(x) / W, float(y) / H, float(w) / W, float(h) / H);
  m_program->setUniformValue("texScale", m_texScale[0], m_texScale[1]);
  m_program->setUniformValue("fullRange", m_fullRange ? 1.0f : 0.0f);
  m_program->setUniformValue("brightness", float(double(c.brightness - ColorAdjust::kNeutral) /
                                                 ColorAdjust::kNeutral * kBrightnessRange));
  m_program->setUniformValue("contrast", float(c.contrast) / ColorAdjust::kNeutral);
  m_program->setUniformValue("saturation", float(c.saturation) / ColorAdjust::kNeutral);
  // Neutral hue gives (1, 0), which leaves the chroma as it is; the ends of the scale turn it half
  // a circle.
  m_program->setUniformValue("hueRotation", float(std::cos(angle)), float(std::sin(angle)));
  for (int i = 0; i < 3; ++i) {
    glActiveTexture(GL_TEXTURE0 + GLenum(i));
    glBindTexture(GL_TEXTURE_2D, m_textures[i]);
  }
  // A quad over the viewport; texture rows run top-down.
  static const GLfloat positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  // Row 0 of a plane is the picture's top and sits at texture coordinate 0, so the bottom corners
  // take 1.
  static const GLfloat texCoords[] = {0, 1, 1, 1, 0, 0, 1, 0};
  m_program->enableAttributeArray(0);
  m_program->enableAttributeArray(1);
  m_program->setAttributeArray(0, GL_FLOAT, positions, 2);
  m_program->setAttributeArray(1, GL_FLOAT, texCoords, 2);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  m_program->disableAttributeArray(0);
  m_program->disableAttributeArray(1);
  // uploadPlane() binds to whichever unit is active, so unit 0 is put back after the loop ends on
  // unit 2.
  glActiveTexture(GL_TEXTURE0);
  m_program->release();
}

void YuvGlRenderer::release() {
  if (!m_program) return;
  glDeleteTextures(3, m_textures);
  for (auto& t : m_textures) t = 0;
  // A remembered size would send the next upload to glTexSubImage2D on a new texture that has no
  // storage yet.
  for (auto& s : m_planeSizes) s = {};
  m_program.reset();
  m_pictureSize = {};
}

}  // namespace plivex
