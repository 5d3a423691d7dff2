// The fisheye and panorama renderer: a flat C interface.
//
// A renderer takes the YUV 4:2:0 pictures of a fisheye camera and draws them
// dewarped with OpenGL: as the raw circle, a 360 degree panorama, a double
// 180 degree panorama, virtual PTZ views (alone or in grids) and two 3-D
// views (the dome and the cylinder), by camera mount (ceiling, wall, floor).
// It draws into a framebuffer of its own, whose image can be read back
// (Domelo_ReadPixels) or used as a texture in the same context.
//
// Conventions
// - Handles are > 0 when valid and never reused. Every call returns
//   DOMELO_OK (0) or a negative DomeloError; the Get... calls return the value
//   itself (>= 0) or a negative DomeloError.
// - Every value from outside is range-checked; a call with a value out of
//   range changes nothing and returns DOMELO_ERR_PARAM.
// - Threads. Domelo_Prepare, Domelo_Init, Domelo_Drawself, Domelo_ReadPixels,
//   Domelo_GetOutputTexture and Domelo_Release use OpenGL: call them on the
//   thread where the context is current, and always with the context that was
//   current at Domelo_Prepare (made current through QOpenGLContext; the
//   renderer checks it and refuses with DOMELO_ERR_NO_CONTEXT otherwise).
//   Every other call may come from any thread at any time, also while the GL
//   thread draws: it only changes state under the renderer's lock, which the
//   next Domelo_Drawself uses. Domelo_SetYUV420PTexture copies the planes, so
//   they need to stay valid only during the call.
// - Domelo_Release may come from any thread; the GL objects are deleted only
//   when the renderer's context is current on that thread (otherwise they go
//   with the context). A call on a released handle returns
//   DOMELO_ERR_INVALID_HANDLE.
#pragma once

#include <stdint.h>

#if defined(__GNUC__)
#define DOMELO_API __attribute__((visibility("default")))
#else
#define DOMELO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// ---------------------------------------------------------------- error codes
enum DomeloError {
  DOMELO_OK = 0,
  DOMELO_ERR_PARAM = -1,           // null pointer, value out of range, unknown attribute value
  DOMELO_ERR_INVALID_HANDLE = -2,  // unknown or released handle
  DOMELO_ERR_NO_CONTEXT = -3,      // no current OpenGL context, or not the renderer's own
  DOMELO_ERR_GL = -4,              // the shaders, textures or framebuffer could not be made
  DOMELO_ERR_STATE = -5,           // called out of order (Init before Prepare, draw before Init)
  DOMELO_ERR_NOT_SUPPORTED = -6,   // unknown attribute key
  DOMELO_ERR_RESOURCES = -7        // too many renderers, or out of memory
};

typedef int32_t DomeloHandle;

// Lens types (Domelo_SetType): how the fisheye circle lies in the picture.
enum DomeloType {
  DOMELO_TYPE_CIRCLE = 0,     // the whole circle lies inside the picture
  DOMELO_TYPE_FULL_WIDTH = 1  // the circle spans the picture's width, cut at top and bottom
};

// Camera mounts (Domelo_SetCameraMount): where the lens looks.
enum DomeloMount {
  DOMELO_MOUNT_CEILING = 0,  // straight down
  DOMELO_MOUNT_WALL = 1,     // horizontally
  DOMELO_MOUNT_FLOOR = 2     // straight up (desk or floor)
};

// View shapes (Domelo_SetShape): the layout of the drawn image.
enum DomeloShape {
  DOMELO_SHAPE_BALL = 0,          // the fisheye circle itself, turned and zoomed by gestures
  DOMELO_SHAPE_BALL_HAT = 1,      // the circle on a dome, seen from outside (3-D)
  DOMELO_SHAPE_BALL_BOWL = 2,     // one virtual PTZ view filling the image
  DOMELO_SHAPE_CYLINDER = 3,      // the 360 degree panorama on a cylinder (3-D)
  DOMELO_SHAPE_CYLINDERS = 4,     // two cylinders, front and back half
  DOMELO_SHAPE_RECTANGLE = 5,     // 360 degree panorama (180 degrees on a wall mount)
  DOMELO_SHAPE_RECTANGLE_2R = 6,  // double panorama: two rows of 180 degrees (90 on a wall)
  DOMELO_SHAPE_GRID_4R = 7,       // four PTZ views, 2 x 2
  DOMELO_SHAPE_GRID_1O_5R = 8,    // the circle and five PTZ views, 3 x 3 grid
  DOMELO_SHAPE_GRID_1L_2R = 9,    // a panorama above two PTZ views
  DOMELO_SHAPE_GRID_3R = 10       // one large PTZ view and two small ones
};

// Kinds of the views that a shape is made of (DomeloViewInfo.kind).
enum DomeloViewKind {
  DOMELO_VIEW_CIRCLE = 0,
  DOMELO_VIEW_PANORAMA = 1,
  DOMELO_VIEW_PTZ = 2,
  DOMELO_VIEW_DOME = 3,
  DOMELO_VIEW_CYLINDER = 4
};

// Limits of the values from outside.
enum {
  DOMELO_MAX_RENDERERS = 1024,     // living handles at once
  DOMELO_MAX_OUTPUT_SIZE = 8192,   // width and height of the drawn image
  DOMELO_MAX_PICTURE_SIZE = 8192,  // width and height of an uploaded picture
  DOMELO_MIN_PICTURE_SIZE = 16,
  DOMELO_FEC_UNIT = 8192,    // the unit of the lens parameters (below)
  DOMELO_MAX_VIEWS = 9,      // views of one shape
  DOMELO_ATTRIBUTE_MAX = 63  // characters of an attribute key or value
};

// One view of the current shape, for the program and for tests.
typedef struct DomeloViewInfo {
  int32_t kind;                 // DomeloViewKind
  int32_t x, y, width, height;  // where it lies in the drawn image (pixels, top-left origin)
  float yaw;                    // degrees: circle turn, panorama centre azimuth, PTZ pan, 3-D orbit
  float pitch;                  // degrees: panorama centre elevation, PTZ tilt, 3-D orbit elevation
  float zoom;                   // magnification, 1 = the shape's initial view
  float fov;                    // degrees: horizontal field of view (PTZ) or azimuth span (panorama)
} DomeloViewInfo;

// ------------------------------------------------------------------ lifecycle
DOMELO_API int Domelo_Create(DomeloHandle* handle);
// Keys and values: zero-terminated, at most DOMELO_ATTRIBUTE_MAX characters.
//   "PLATFORM"     any text (the caller's platform name; kept for the log)
//   "COLOR_RANGE"  "LIMITED" (default, video levels 16-235) or "FULL"
//   "TARGET"       "FRAMEBUFFER" (default: the renderer's own framebuffer) or
//                  "CURRENT" (the framebuffer bound when Domelo_Drawself runs,
//                  for example a window's; then Domelo_ReadPixels is refused)
DOMELO_API int Domelo_SetAttribute(DomeloHandle handle, const char* key, const char* value);
// GL thread: compiles the shaders in the current context (GLSL 1.50 or
// OpenGL ES 3.0 needed) and remembers the context.
DOMELO_API int Domelo_Prepare(DomeloHandle handle);
// GL thread: the size of the drawn image, 1..DOMELO_MAX_OUTPUT_SIZE; again on
// every resize. The views are laid out anew; their directions are kept.
DOMELO_API int Domelo_Init(DomeloHandle handle, int32_t width, int32_t height);
// GL thread: uploads the newest picture when one came since the last draw,
// moves running gestures on, and draws. Without a picture the image is black.
DOMELO_API int Domelo_Drawself(DomeloHandle handle);
DOMELO_API int Domelo_Release(DomeloHandle handle);

// -------------------------------------------------------------------- picture
// The four values of the player's decoded-picture callback: the Y, U and V
// planes, tightly packed, and (width << 16 | height). Width and height lie in
// DOMELO_MIN_PICTURE_SIZE..DOMELO_MAX_PICTURE_SIZE; chroma planes are
// ((width + 1) / 2) x ((height + 1) / 2).
DOMELO_API int Domelo_SetYUV420PTexture(DomeloHandle handle, const uint8_t* y, const uint8_t* u,
                                        const uint8_t* v, intptr_t size);
// The same with the line sizes of planes that are not tightly packed
// (yStride >= width, uvStride >= chroma width).
DOMELO_API int Domelo_SetYUV420PTextureStrided(DomeloHandle handle, const uint8_t* y, const uint8_t* u,
                                               const uint8_t* v, intptr_t size, int32_t yStride,
                                               int32_t uvStride);

// --------------------------------------------------------- lens and the views
DOMELO_API int Domelo_GetType(DomeloHandle handle);  // DomeloType or error
DOMELO_API int Domelo_SetType(DomeloHandle handle, int32_t type);
DOMELO_API int Domelo_GetCameraMount(DomeloHandle handle);  // DomeloMount or error
DOMELO_API int Domelo_SetCameraMount(DomeloHandle handle, int32_t mount);
DOMELO_API int Domelo_GetShape(DomeloHandle handle);  // DomeloShape or error
DOMELO_API int Domelo_SetShape(DomeloHandle handle, int32_t shape);
// The lens parameters the device reports, each 0 for the lens type's default:
//   centreX   circle centre right of the picture centre, in width / DOMELO_FEC_UNIT (-4096..4096)
//   centreY   circle centre below the picture centre, in height / DOMELO_FEC_UNIT (-4096..4096)
//   radius    circle radius in width / DOMELO_FEC_UNIT (0 or 256..16384); default: half the
//             shorter side (DOMELO_TYPE_CIRCLE) or half the width (DOMELO_TYPE_FULL_WIDTH)
//   fov       field of view of the lens in degrees (0 or 90..240); default 180
//   rotation  turn of the picture, counter-clockwise, in degrees (-360..360)
// The lens is equidistant: the angle from the lens axis grows linearly with
// the distance from the circle centre.
DOMELO_API int Domelo_SetFecParams(DomeloHandle handle, int32_t centreX, int32_t centreY, int32_t radius,
                                   int32_t fov, int32_t rotation);
// A region of the fisheye picture the device points at, in a reference grid of
// referenceWidth x referenceHeight over the whole picture (the device sends
// 8192 x 8192): 0 <= left < right <= referenceWidth, likewise top and bottom.
// Regions aim the shape's PTZ views in turn (the first region the first
// view, and so on, starting again after the last view).
DOMELO_API int Domelo_DisplayRect(DomeloHandle handle, int32_t left, int32_t top, int32_t right,
                                  int32_t bottom, int32_t referenceWidth, int32_t referenceHeight);
DOMELO_API int Domelo_GetViewCount(DomeloHandle handle);  // views of the current shape, or error
DOMELO_API int Domelo_GetViewInfo(DomeloHandle handle, int32_t index, DomeloViewInfo* info);

// ------------------------------------------------------------------- gestures
// Positions in pixels of the drawn image (top-left origin), speeds in pixels
// per second. A touch goes down on a view and moves it: dragging turns a PTZ
// view or a panorama as if the picture were held by the finger, turns the
// circle about its centre and orbits the 3-D views. A fling keeps the view
// turning, slowing down. A pinch factor > 1 zooms in. Views may be dragged a
// little beyond their limits; Domelo_AutoAdjust (the end of a gesture) and the
// end of a fling bring them back.
DOMELO_API int Domelo_OnTouchDown(DomeloHandle handle, float x, float y);
DOMELO_API int Domelo_OnTouchUp(DomeloHandle handle, float x, float y);
DOMELO_API int Domelo_OnTouchMove(DomeloHandle handle, float x, float y);
DOMELO_API int Domelo_OnTouchFling(DomeloHandle handle, float speedX, float speedY);
DOMELO_API int Domelo_OnTouchPinchScale(DomeloHandle handle, float factor);  // 0.1..10
DOMELO_API int Domelo_AutoAdjust(DomeloHandle handle);

// --------------------------------------------------------------------- output
// GL thread, after Domelo_Drawself: copies the drawn image as RGBA, 8 bits per
// channel, top row first. width and height must be those of Domelo_Init;
// stride >= 4 * width, and the buffer holds stride * height bytes.
DOMELO_API int Domelo_ReadPixels(DomeloHandle handle, uint8_t* rgba, int32_t width, int32_t height,
                                 int32_t stride);
// GL thread: the texture that holds the drawn image (RGBA, top row at texture
// coordinate 0), for drawing it elsewhere in the same context.
DOMELO_API int Domelo_GetOutputTexture(DomeloHandle handle, uint32_t* texture);

#ifdef __cplusplus
}
#endif
