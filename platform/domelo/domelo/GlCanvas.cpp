/*
 * Holds the GL objects of one renderer: the dewarp programs, two plane textures, a vertex array
 * and a framebuffer with its colour texture. create() ties them to the context that is current at
 * that moment, and that context must be current again for resize(), upload(), draw() and read().
 * resize() sets the output size, upload() fills the plane textures, draw() runs the shader once
 * per view, and read() copies the image out. The context is shared with the host program, so the
 * methods that change bindings hold a StateGuard while they work.
 */
#include "domelo/GlCanvas.h"

#include <QSurfaceFormat>
#include <cstring>

#include "domelo/DomeloLog.h"

namespace domelo {

namespace {

// Oldest contexts whose shading language the dewarp shader is written in.
constexpr int kDesktopMajor = 3, kDesktopMinor = 2;  // GLSL 1.50
constexpr int kEsMajor = 3;                          // GLSL ES 3.00

// Unit 0 carries luma and unit 1 the interleaved U and V, as DewarpShader::setLens() tells the
// samplers.
constexpr GLuint kPlaneUnits = 2;

// Saves what a draw or read changes and puts it back.
class StateGuard {
 public:
  // Must be constructed before the first change of a saved value, or the changed value would be
  // what gets restored.
  explicit StateGuard(QOpenGLExtraFunctions& gl) : m_gl(gl) {
    gl.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_drawFramebuffer);
    gl.glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &m_readFramebuffer);
    gl.glGetIntegerv(GL_VIEWPORT, m_viewport);
    gl.glGetIntegerv(GL_CURRENT_PROGRAM, &m_program);
    gl.glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &m_vertexArray);
    // Read before the loop below, which switches the active unit itself.
    gl.glGetIntegerv(GL_ACTIVE_TEXTURE, &m_activeTexture);
    for (GLuint i = 0; i < kPlaneUnits; ++i) {
      gl.glActiveTexture(GL_TEXTURE0 + i);
      gl.glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_textures[i]);
    }
    for (int i = 0; i < kSwitches; ++i) m_switchOn[i] = gl.glIsEnabled(kSwitch[i]);
    for (int i = 0; i < kStoreValues; ++i) gl.glGetIntegerv(kStore[i], &m_store[i]);
  }
  ~StateGuard() {
    QOpenGLExtraFunctions& gl = m_gl;
    for (int i = 0; i < kStoreValues; ++i) gl.glPixelStorei(kStore[i], m_store[i]);
    for (int i = 0; i < kSwitches; ++i) m_switchOn[i] ? gl.glEnable(kSwitch[i]) : gl.glDisable(kSwitch[i]);
    for (GLuint i = 0; i < kPlaneUnits; ++i) {
      gl.glActiveTexture(GL_TEXTURE0 + i);
      gl.glBindTexture(GL_TEXTURE_2D, GLuint(m_textures[i]));
    }
    // Texture bindings belong to the active unit, so the loop above has to switch units, and the
    // caller's unit can go back only after it.
    gl.glActiveTexture(GLenum(m_activeTexture));
    gl.glBindVertexArray(GLuint(m_vertexArray));
    gl.glUseProgram(GLuint(m_program));
    gl.glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
    // Draw and read framebuffers are separate bindings and may differ in the host, so each is
    // restored by itself.
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(m_drawFramebuffer));
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(m_readFramebuffer));
  }
  // A copy would restore the state a second time, at the end of its own life.
  StateGuard(const StateGuard&) = delete;
  StateGuard& operator=(const StateGuard&) = delete;

 private:
  // These lists drive both saving and restoring, so another switch or store value needs only its
  // entry and a higher count.
  static constexpr int kSwitches = 4;
  static constexpr GLenum kSwitch[kSwitches] = {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_SCISSOR_TEST};
  static constexpr int kStoreValues = 4;
  static constexpr GLenum kStore[kStoreValues] = {GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH,
                                                  GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH};
  QOpenGLExtraFunctions& m_gl;
  GLint m_drawFramebuffer = 0, m_readFramebuffer = 0, m_viewport[4] = {0, 0, 0, 0};
  GLint m_program = 0, m_vertexArray = 0, m_activeTexture = GL_TEXTURE0, m_textures[kPlaneUnits] = {0, 0};
  GLboolean m_switchOn[kSwitches] = {};
  GLint m_store[kStoreValues] = {};
};

bool recentEnough(const QOpenGLContext& context) {
  const QSurfaceFormat f = context.format();
  if (context.isOpenGLES()) return f.majorVersion() >= kEsMajor;
  return f.majorVersion() > kDesktopMajor ||
         (f.majorVersion() == kDesktopMajor && f.minorVersion() >= kDesktopMinor);
}

}  // namespace

// Returns null with `error` set on failure; on success `error` is left as it was.
std::unique_ptr<GlCanvas> GlCanvas::create(int& error) {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (!context) {
    error = DOMELO_ERR_NO_CONTEXT;
    return nullptr;
  }
  if (!recentEnough(*context)) {
    qCWarning(lcDomelo) << "GlCanvas::create: OpenGL" << context->format().majorVersion()
                        << context->format().minorVersion() << "is too old for the dewarp shader";
    error = DOMELO_ERR_GL;
    return nullptr;
  }
  std::unique_ptr<GlCanvas> canvas(new GlCanvas);
  // The context is kept twice: as a plain pointer to compare with, and as a guard that turns null
  // when the context object goes away, so a new context at the same address is not taken for the
  // old one.
  canvas->m_contextId = context;
  canvas->m_context = context;
  canvas->m_gl = context->extraFunctions();
  if (!canvas->makeObjects(error)) {
    // Some objects may exist already, and here their context is certainly current, so they can be
    // deleted.
    canvas->destroy();
    return nullptr;
  }
  return canvas;
}

// Makes no GL calls for the textures, framebuffer and vertex array, which are plain numbers here;
// destroy() has to run first to delete them.
GlCanvas::~GlCanvas() = default;

bool GlCanvas::makeObjects(int& error) {
  QOpenGLExtraFunctions& gl = *m_gl;
  if (!m_shader.create(m_contextId->isOpenGLES())) {
    error = DOMELO_ERR_GL;
    return false;
  }
  StateGuard guard(gl);
  gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSize);
  // The shader reads no vertex attributes, but a core profile still refuses to draw without a
  // vertex array bound.
  gl.glGenVertexArrays(1, &m_vertexArray);
  gl.glGenTextures(GLsizei(kPlaneUnits), m_planes);
  for (GLuint t : m_planes) {
    gl.glBindTexture(GL_TEXTURE_2D, t);
    // The default minifying filter expects mipmaps, and without them the texture would count as
    // incomplete. Clamping keeps linear filtering at one border from mixing in the opposite one.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // glGen never hands out the name 0, so a 0 means that nothing was created.
  if (m_vertexArray == 0 || m_planes[0] == 0) {
    error = DOMELO_ERR_GL;
    return false;
  }
  return true;
}

bool GlCanvas::isCurrent() const {
  // The pointer is only compared; the guard is read only when the context is
  // current here, so it cannot be going away on another thread meanwhile.
  return m_contextId && QOpenGLContext::currentContext() == m_contextId && !m_context.isNull();
}

int GlCanvas::resize(int width, int height) {
  if (width == m_width && height == m_height && m_framebuffer) return DOMELO_OK;
  QOpenGLExtraFunctions& gl = *m_gl;
  // Refused before anything changes, so an earlier framebuffer and its size stay in use.
  if (width > m_maxTextureSize || height > m_maxTextureSize) {
    qCWarning(lcDomelo) << "GlCanvas::resize:" << width << "x" << height << "is beyond this context's"
                        << m_maxTextureSize;
    return DOMELO_ERR_GL;
  }
  StateGuard guard(gl);
  if (!m_framebuffer) gl.glGenFramebuffers(1, &m_framebuffer);
  if (!m_colour) gl.glGenTextures(1, &m_colour);
  // The guard saves the bindings of units 0 and 1 only, while the host may have left another one
  // active.
  gl.glActiveTexture(GL_TEXTURE0);
  gl.glBindTexture(GL_TEXTURE_2D, m_colour);
  gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl.glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
  gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colour, 0);
  const GLenum status = gl.glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    qCWarning(lcDomelo) << "GlCanvas::resize: framebuffer incomplete, status" << Qt::hex << status;
    // With the size at zero, a later call with the same numbers tries again instead of taking the
    // early return at the top.
    m_width = m_height = 0;
    return DOMELO_ERR_GL;
  }
  m_width = width;
  m_height = height;
  // Black until the first draw.
  gl.glViewport(0, 0, width, height);
  gl.glClearColor(0, 0, 0, 1);
  gl.glClear(GL_COLOR_BUFFER_BIT);
  return DOMELO_OK;
}

bool GlCanvas::upload(const UploadPicture& picture) {
  if (picture.width > m_maxTextureSize || picture.height > m_maxTextureSize) {
    qCWarning(lcDomelo) << "GlCanvas::upload: a picture of" << picture.width << "x" << picture.height
                        << "is beyond this context's" << m_maxTextureSize;
    m_pictureWidth = m_pictureHeight = 0;
    return false;
  }
  QOpenGLExtraFunctions& gl = *m_gl;
  StateGuard guard(gl);
  // Rows are packed without padding. A picture 34 wide has 17 chroma pairs, 34 bytes a row; with
  // GL's default alignment of 4 it would step 36 bytes per row and skew the colours.
  gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  struct Plane {
    const uint8_t* data;
    int width, height;
    GLenum internal, format;
  };
  // The channels match what pictureAt() samples: luma from red, U from red and V from green.
  const Plane planes[kPlaneUnits] = {
      {picture.y.data(), picture.width, picture.height, GL_R8, GL_RED},
      {picture.uv.data(), picture.chromaWidth(), picture.chromaHeight(), GL_RG8, GL_RG},
  };
  gl.glActiveTexture(GL_TEXTURE0);
  for (GLuint i = 0; i < kPlaneUnits; ++i) {
    const Plane& p = planes[i];
    gl.glBindTexture(GL_TEXTURE_2D, m_planes[i]);
    // Storage is allocated anew only when this plane's size changes; otherwise the pixels are
    // replaced in place. Going from 1919 to 1920 columns reallocates luma alone, as chroma is 960
    // wide in both cases.
    if (m_planeWidth[i] != p.width || m_planeHeight[i] != p.height) {
      gl.glTexImage2D(GL_TEXTURE_2D, 0, GLint(p.internal), p.width, p.height, 0, p.format, GL_UNSIGNED_BYTE,
                      p.data);
      m_planeWidth[i] = p.width;
      m_planeHeight[i] = p.height;
    } else {
      gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, p.width, p.height, p.format, GL_UNSIGNED_BYTE, p.data);
    }
  }
  m_pictureWidth = picture.width;
  m_pictureHeight = picture.height;
  return true;
}

LensCircle GlCanvas::circleFor(const FecParams& params, int32_t type) const {
  // The picture size is 0 until the first upload; lensCircle() then gets 1 x 1 instead.
  return lensCircle(params, type, std::max(1, m_pictureWidth), std::max(1, m_pictureHeight));
}

void GlCanvas::draw(const Pass& pass) {
  QOpenGLExtraFunctions& gl = *m_gl;
  StateGuard guard(gl);
  // Otherwise the draw goes to whichever framebuffer the caller has bound.
  if (pass.ownFramebuffer) gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
  // The host may have left these on. Depth test, culling or blending could drop or mix the
  // triangle's pixels, and a scissor box would also cut the clear below.
  for (GLenum off : {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_SCISSOR_TEST}) gl.glDisable(off);
  gl.glViewport(0, 0, m_width, m_height);
  gl.glClearColor(0, 0, 0, 1);
  gl.glClear(GL_COLOR_BUFFER_BIT);
  // Comes after the clear, so without a picture the image is black and not the previous one.
  if (!hasPicture()) return;

  LensUniforms lens;
  lens.pictureWidth = m_pictureWidth;
  lens.pictureHeight = m_pictureHeight;
  lens.circle = pass.circle;
  lens.frame = lensFrame(pass.coverage.mount);
  lens.fullRange = pass.fullRange;
  // The own framebuffer keeps the top row first, so it reads back the right
  // way up; a window's framebuffer has its bottom row first.
  lens.topRowFirst = pass.ownFramebuffer;
  gl.glBindVertexArray(m_vertexArray);
  for (GLuint i = 0; i < kPlaneUnits; ++i) {
    gl.glActiveTexture(GL_TEXTURE0 + i);
    gl.glBindTexture(GL_TEXTURE_2D, m_planes[i]);
  }
  m_shader.begin(lens);
  for (const View& view : pass.views) {
    const ViewRect& r = view.rect;
    // View rectangles count from the top, GL viewports from the bottom. In a window 600 high, a
    // view at y = 0 with height 200 gets viewport y = 400.
    const int y = pass.ownFramebuffer ? r.y : m_height - r.y - r.height;
    gl.glViewport(r.x, y, r.width, r.height);
    m_shader.drawView(gl, view, uniformsOf(view, pass.coverage));
  }
  m_shader.end();
}

int GlCanvas::read(uint8_t* rgba, int width, int height, int stride) {
  // There is no scaling or cropping: the size has to be exactly the one that resize() set.
  if (!m_framebuffer || width != m_width || height != m_height) return DOMELO_ERR_PARAM;
  QOpenGLExtraFunctions& gl = *m_gl;
  StateGuard guard(gl);
  // draw() put the top row at framebuffer row 0, so the rows come out in the right order without
  // flipping.
  gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
  gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
  constexpr int kPixelBytes = 4;
  // GL_PACK_ROW_LENGTH counts pixels, so only a stride divisible by 4 can be read directly. At
  // width 100, stride 416 becomes a row length of 104, while stride 402 goes through a packed
  // buffer and each row's 400 bytes are copied, leaving the 2 bytes after them untouched.
  if (stride % kPixelBytes == 0) {
    gl.glPixelStorei(GL_PACK_ROW_LENGTH, stride / kPixelBytes);
    gl.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  } else {
    std::vector<uint8_t> rows(size_t(width) * kPixelBytes * size_t(height));
    gl.glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    gl.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    for (int row = 0; row < height; ++row)
      std::memcpy(rgba + size_t(row) * size_t(stride),
                  rows.data() + size_t(row) * size_t(width) * kPixelBytes, size_t(width) * kPixelBytes);
  }
  return DOMELO_OK;
}

void GlCanvas::destroy() {
  if (isCurrent()) {
    QOpenGLExtraFunctions& gl = *m_gl;
    if (m_framebuffer) gl.glDeleteFramebuffers(1, &m_framebuffer);
    if (m_colour) gl.glDeleteTextures(1, &m_colour);
    // Needs no test, since glDeleteTextures skips names that are 0.
    gl.glDeleteTextures(GLsizei(kPlaneUnits), m_planes);
    if (m_vertexArray) gl.glDeleteVertexArrays(1, &m_vertexArray);
  }
  // Without the context current the program object is left to Qt, which
  // deletes it with the context's group.
  m_shader.destroy();
  // Forgotten even when the context was not current and nothing was deleted, so a second destroy()
  // finds no names to delete.
  m_framebuffer = m_colour = m_vertexArray = 0;
  for (GLuint& t : m_planes) t = 0;
  m_width = m_height = m_pictureWidth = m_pictureHeight = 0;
}

}  // namespace domelo
