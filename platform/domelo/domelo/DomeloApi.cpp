// The C interface (Domelo.h): finds the renderer of a handle and forwards the
// call. No exception leaves a call: running out of memory is a
// DOMELO_ERR_RESOURCES result.
#include <cstring>
#include <new>
#include <string>

#include "domelo/Domelo.h"
#include "domelo/DomeloLog.h"
#include "domelo/RendererRegistry.h"

using domelo::Renderer;
using domelo::RendererRegistry;

// Five int32_t and four float fields of 4 bytes each make 36 without padding. Callers built
// separately rely on these offsets, so a field added or widened breaks them.
static_assert(sizeof(DomeloViewInfo) == 36, "DomeloViewInfo is a fixed record of nine 32-bit values");

namespace {

// Runs the call and turns a standard exception into an error code, because C callers have no means
// of catching one.
template <typename Call>
int guarded(Call&& call) {
  // std::bad_alloc derives from std::exception, so its handler has to come first to be reached.
  try {
    return call();
  } catch (const std::bad_alloc&) {
    qCWarning(domelo::lcDomelo) << "Domelo: out of memory";
    return DOMELO_ERR_RESOURCES;
  } catch (const std::exception& e) {
    qCWarning(domelo::lcDomelo) << "Domelo: unexpected failure:" << e.what();
    // The result is the same as for lack of memory; only the log line tells the two cases apart.
    return DOMELO_ERR_RESOURCES;
  }
}

// The lookup runs inside guarded() too, so an exception thrown there is also turned into a result.
template <typename Call>
int withRenderer(DomeloHandle handle, Call&& call) {
  return guarded([&] {
    // This shared_ptr keeps the renderer alive until the call returns, even if another thread
    // releases the handle in the meantime.
    const std::shared_ptr<Renderer> renderer = RendererRegistry::instance().find(handle);
    return renderer ? call(*renderer) : int(DOMELO_ERR_INVALID_HANDLE);
  });
}

// A zero-terminated text of at most DOMELO_ATTRIBUTE_MAX characters.
bool boundedText(const char* text, std::string& out) {
  if (!text) return false;
  // Looks at 64 characters at the most: a text of 63 gives 63 and passes, while anything longer
  // gives 64 and is refused without reading on. `out` changes only on success.
  const size_t length = strnlen(text, DOMELO_ATTRIBUTE_MAX + 1);
  if (length > DOMELO_ATTRIBUTE_MAX) return false;
  out.assign(text, length);
  return true;
}

}  // namespace

extern "C" {

int Domelo_Create(DomeloHandle* handle) {
  // Tested before the lambda, which dereferences the pointer.
  if (!handle) return DOMELO_ERR_PARAM;
  return guarded([&] { return RendererRegistry::instance().create(*handle); });
}

int Domelo_SetAttribute(DomeloHandle handle, const char* key, const char* value) {
  return withRenderer(handle, [&](Renderer& r) {
    std::string k, v;
    // The handle is looked up before the texts are checked, so an unknown handle with a null key
    // reports DOMELO_ERR_INVALID_HANDLE. The cast gives both return statements the type int, which
    // the lambda's deduced return type needs.
    if (!boundedText(key, k) || !boundedText(value, v)) return int(DOMELO_ERR_PARAM);
    return r.setAttribute(k, v);
  });
}

int Domelo_Prepare(DomeloHandle handle) {
  return withRenderer(handle, [](Renderer& r) { return r.prepare(); });
}

int Domelo_Init(DomeloHandle handle, int32_t width, int32_t height) {
  // Capturing by reference works in these lambdas because withRenderer() calls them before it
  // returns and does not store them.
  return withRenderer(handle, [&](Renderer& r) { return r.init(width, height); });
}

int Domelo_Drawself(DomeloHandle handle) {
  return withRenderer(handle, [](Renderer& r) { return r.draw(); });
}

int Domelo_Release(DomeloHandle handle) {
  return guarded([&] {
    // Calls still running on other threads hold their own shared_ptr, so the object itself lives
    // on until the last of them returns, even after release().
    const std::shared_ptr<Renderer> renderer = RendererRegistry::instance().remove(handle);
    return renderer ? renderer->release() : int(DOMELO_ERR_INVALID_HANDLE);
  });
}

int Domelo_SetYUV420PTexture(DomeloHandle handle, const uint8_t* y, const uint8_t* u, const uint8_t* v,
                             intptr_t size) {
  // 1920 x 1080 arrives as 125830200, and the shift gives 1920. With a 64-bit intptr_t the shifted
  // value may not fit int32_t and could wrap to a plausible width; the cap of 8193 keeps a width
  // that is too large just beyond the limit.
  const int32_t width = int32_t(std::min<intptr_t>(size >> 16, DOMELO_MAX_PICTURE_SIZE + 1));
  // Chroma is rounded up: a width of 17 has 9 chroma samples per row.
  return Domelo_SetYUV420PTextureStrided(handle, y, u, v, size, width, (width + 1) / 2);
}

int Domelo_SetYUV420PTextureStrided(DomeloHandle handle, const uint8_t* y, const uint8_t* u, const uint8_t* v,
                                    intptr_t size, int32_t yStride, int32_t uvStride) {
  return withRenderer(handle, [&](Renderer& r) { return r.setPicture(y, u, v, size, yStride, uvStride); });
}

int Domelo_GetType(DomeloHandle handle) {
  return withRenderer(handle, [](Renderer& r) { return r.type(); });
}

int Domelo_SetType(DomeloHandle handle, int32_t type) {
  return withRenderer(handle, [&](Renderer& r) { return r.setType(type); });
}

int Domelo_GetCameraMount(DomeloHandle handle) {
  return withRenderer(handle, [](Renderer& r) { return r.mount(); });
}

int Domelo_SetCameraMount(DomeloHandle handle, int32_t mount) {
  return withRenderer(handle, [&](Renderer& r) { return r.setMount(mount); });
}

int Domelo_GetShape(DomeloHandle handle) {
  return withRenderer(handle, [](Renderer& r) { return r.shape(); });
}

int Domelo_SetShape(DomeloHandle handle, int32_t shape) {
  return withRenderer(handle, [&](Renderer& r) { return r.setShape(shape); });
}

int Domelo_SetFecParams(DomeloHandle handle, int32_t centreX, int32_t centreY, int32_t radius, int32_t fov,
                        int32_t rotation) {
  return withRenderer(handle, [&](Renderer& r) {
    // Filled by field name, so the result does not depend on the order in which FecParams declares
    // its fields.
    domelo::FecParams params;
    params.centreX = centreX;
    params.centreY = centreY;
    params.radius = radius;
    params.fov = fov;
    params.rotation = rotation;
    return r.setFecParams(params);
  });
}

int Domelo_DisplayRect(DomeloHandle handle, int32_t left, int32_t top, int32_t right, int32_t bottom,
                       int32_t referenceWidth, int32_t referenceHeight) {
  return withRenderer(handle, [&](Renderer& r) {
    return r.displayRect(left, top, right, bottom, referenceWidth, referenceHeight);
  });
}

int Domelo_GetViewCount(DomeloHandle handle) {
  return withRenderer(handle, [](Renderer& r) { return r.viewCount(); });
}

int Domelo_GetViewInfo(DomeloHandle handle, int32_t index, DomeloViewInfo* info) {
  return withRenderer(handle, [&](Renderer& r) { return r.viewInfo(index, info); });
}

int Domelo_OnTouchDown(DomeloHandle handle, float x, float y) {
  return withRenderer(handle, [&](Renderer& r) { return r.touchDown(x, y); });
}

int Domelo_OnTouchUp(DomeloHandle handle, float x, float y) {
  return withRenderer(handle, [&](Renderer& r) { return r.touchUp(x, y); });
}

int Domelo_OnTouchMove(DomeloHandle handle, float x, float y) {
  return withRenderer(handle, [&](Renderer& r) { return r.touchMove(x, y); });
}

int Domelo_OnTouchFling(DomeloHandle handle, float speedX, float speedY) {
  // Fling and pinch carry no position, so the view they act on has to come from what the renderer
  // remembers of earlier calls.
  return withRenderer(handle, [&](Renderer& r) { return r.fling(speedX, speedY); });
}

int Domelo_OnTouchPinchScale(DomeloHandle handle, float factor) {
  return withRenderer(handle, [&](Renderer& r) { return r.pinch(factor); });
}

int Domelo_AutoAdjust(DomeloHandle handle) {
  return withRenderer(handle, [](Renderer& r) { return r.autoAdjust(); });
}

int Domelo_ReadPixels(DomeloHandle handle, uint8_t* rgba, int32_t width, int32_t height, int32_t stride) {
  return withRenderer(handle, [&](Renderer& r) { return r.readPixels(rgba, width, height, stride); });
}

int Domelo_GetOutputTexture(DomeloHandle handle, uint32_t* texture) {
  return withRenderer(handle, [&](Renderer& r) { return r.outputTexture(texture); });
}

}  // extern "C"
