// Fisheye benchmark, printed as measurements and a ratio from one run:
//   plain    the player's GL renderer: upload the 2048x2048 YUV picture and
//            draw it into a 1280x720 framebuffer (no dewarping);
//   dewarp   the fisheye renderer: hand it the same picture (it copies it),
//            upload and draw the 360 degree panorama into its 1280x720
//            framebuffer;
//   dewarp, draw only   the panorama again without a new picture (the shader's own cost);
//   read back           dewarp plus reading the image back (what a software
//                       surface would need).
// Each pass ends with glFinish, so the GPU's (or llvmpipe's) work is counted.
// Rounds alternate plain and dewarp; the medians are reported.
// Run it from an optimised build: xvfb-run -a ./bench_domelo
#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "domelo/Domelo.h"
#include "domeloscene/FisheyeScene.h"
#include "plivex/YuvGlRenderer.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace {

constexpr int kPictureSize = 2048;
constexpr int kOutputWidth = 1280, kOutputHeight = 720;
constexpr double kRoundSeconds = 2.0;  // long enough for llvmpipe's threads to settle
constexpr int kRounds = 3;

double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Rate {
  double fps = 0;
  double cpuMsPerFrame = 0;  // every thread of the process, llvmpipe's included
};

// Runs `frame` for about kRoundSeconds.
Rate measure(const std::function<void()>& frame) {
  frame();  // warm up: first uploads allocate
  int frames = 0;
  const double wall0 = wallSeconds(), cpu0 = processCpuSeconds();
  while (wallSeconds() - wall0 < kRoundSeconds) {
    frame();
    ++frames;
  }
  const double wall = wallSeconds() - wall0, cpu = processCpuSeconds() - cpu0;
  return {frames / wall, cpu / frames * 1000};
}

Rate median(std::vector<Rate> rates) {
  std::sort(rates.begin(), rates.end(), [](const Rate& a, const Rate& b) { return a.fps < b.fps; });
  return rates[rates.size() / 2];
}

void print(const char* name, const Rate& r) {
  std::printf("  %-26s %8.1f frames/s  %7.2f ms CPU per frame\n", name, r.fps, r.cpuMsPerFrame);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QOffscreenSurface surface;
  surface.create();
  QOpenGLContext context;
  if (!context.create() || !context.makeCurrent(&surface)) {
    std::fprintf(stderr, "bench_domelo: no OpenGL context can be made here (run it under xvfb-run)\n");
    return 1;
  }
  QOpenGLFunctions& gl = *context.functions();
  std::printf("OpenGL: %s, %s\n", reinterpret_cast<const char*>(gl.glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(gl.glGetString(GL_VERSION)));

  domelo::FisheyeCamera camera;
  camera.width = camera.height = kPictureSize;
  const domelo::YuvPicture picture = domelo::renderFisheye(camera);

  // The player's path takes the picture as a decoded frame.
  AVFrame* frame = av_frame_alloc();
  frame->format = AV_PIX_FMT_YUV420P;
  frame->width = picture.width;
  frame->height = picture.height;
  frame->data[0] = const_cast<uint8_t*>(picture.y.data());
  frame->data[1] = const_cast<uint8_t*>(picture.u.data());
  frame->data[2] = const_cast<uint8_t*>(picture.v.data());
  frame->linesize[0] = picture.width;
  frame->linesize[1] = frame->linesize[2] = picture.chromaWidth();
  plivex::YuvGlRenderer plain;
  QOpenGLFramebufferObject target(kOutputWidth, kOutputHeight);
  if (!plain.initialize()) {
    std::fprintf(stderr, "bench_domelo: the plain YUV shader does not build\n");
    return 1;
  }

  DomeloHandle handle = 0;
  if (Domelo_Create(&handle) != DOMELO_OK || Domelo_Prepare(handle) != DOMELO_OK ||
      Domelo_Init(handle, kOutputWidth, kOutputHeight) != DOMELO_OK ||
      Domelo_SetShape(handle, DOMELO_SHAPE_RECTANGLE) != DOMELO_OK) {
    std::fprintf(stderr, "bench_domelo: the fisheye renderer cannot draw here\n");
    return 1;
  }
  std::vector<uint8_t> image(size_t(kOutputWidth) * kOutputHeight * 4);

  auto plainFrame = [&] {
    target.bind();
    plain.upload(*frame);
    plain.render(QSize(kOutputWidth, kOutputHeight), plivex::RenderParams{});
    target.release();
    gl.glFinish();
  };
  auto dewarpFrame = [&] {
    Domelo_SetYUV420PTexture(handle, picture.y.data(), picture.u.data(), picture.v.data(),
                             picture.sizeWord());
    Domelo_Drawself(handle);
    gl.glFinish();
  };
  auto drawOnly = [&] {
    Domelo_Drawself(handle);
    gl.glFinish();
  };
  auto withReadBack = [&] {
    dewarpFrame();
    Domelo_ReadPixels(handle, image.data(), kOutputWidth, kOutputHeight, kOutputWidth * 4);
  };

  std::printf("%dx%d fisheye picture to %dx%d, %d rounds of %.0f s, medians:\n", kPictureSize, kPictureSize,
              kOutputWidth, kOutputHeight, kRounds, kRoundSeconds);
  std::vector<Rate> plainRates, dewarpRates;
  for (int round = 0; round < kRounds; ++round) {
    plainRates.push_back(measure(plainFrame));
    dewarpRates.push_back(measure(dewarpFrame));
  }
  const Rate plainRate = median(plainRates), dewarpRate = median(dewarpRates);
  print("plain YUV display", plainRate);
  print("dewarp to panorama", dewarpRate);
  print("dewarp, draw only", measure(drawOnly));
  print("dewarp and read back", measure(withReadBack));
  std::printf("ratio dewarp / plain: %.2f (frames per second)\n", dewarpRate.fps / plainRate.fps);

  Domelo_Release(handle);
  plain.release();
  frame->data[0] = frame->data[1] = frame->data[2] = nullptr;
  av_frame_free(&frame);
  context.doneCurrent();
  return 0;
}
