/*
 * Turns a list of stream set-ups into encoded loops kept in memory. prepare() reduces the list to
 * distinct videos, encodes them side by side and stores the results in input order; find() then
 * scans that store for the same video. The store has no lock, so prepare() has to finish before
 * other threads call find().
 */
#include "MediaLibrary.h"

#include <future>

#include "FisheyeStream.h"

namespace devicesim {

bool MediaLibrary::prepare(const std::vector<StreamSetup>& setups, int loopFrames, std::string& error) {
  std::vector<StreamSetup> distinct;
  for (const auto& s : setups) {
    bool seen = false;
    for (const auto& d : distinct) seen = seen || d.sameVideo(s);
    if (!seen) distinct.push_back(s);
  }
  std::vector<std::future<std::shared_ptr<EncodedStream>>> jobs;
  for (const auto& setup : distinct) {
    // The set-up is captured by value, so a job doesn't depend on the loop variable. launch::async
    // makes the job start at once instead of waiting for get(). A null result marks a failed
    // encode.
    jobs.push_back(std::async(std::launch::async, [setup, loopFrames]() -> std::shared_ptr<EncodedStream> {
      synthvideo::StreamFormat profile;
      profile.codec = setup.codec;
      profile.width = setup.width;
      profile.height = setup.height;
      profile.fps = setup.fps;
      profile.frames = loopFrames;
      profile.gop = setup.fps;
      profile.bitrateKbps = setup.bitrateKbps;
      profile.label = "DEVICESIM " + std::to_string(setup.width) + "x" + std::to_string(setup.height);
      if (setup.cameraScene) profile.content = synthvideo::Content::CameraScene;
      auto out = std::make_shared<EncodedStream>();
      out->setup = setup;
      std::string why;
      if (setup.fisheyeMount != StreamSetup::kNoFisheye) {
        const domelo::FisheyeCamera camera = simulatedFisheye(setup.width, setup.height, setup.fisheyeMount);
        out->frames = encodeFisheye(camera, profile, kFisheyePictures, &why);
        out->infoFrame = fisheyeInfoFrame(camera);
      } else {
        out->frames = synthvideo::encode(profile, &why);
      }
      if (out->frames.empty()) return nullptr;
      // Integer milliseconds of one frame: 25 fps gives 40, 30 fps gives 33. The rate must not be
      // zero.
      out->audioFrame = synthvideo::wrapAudio(synthvideo::alawTone(1000 / setup.fps));
      return out;
    }));
  }
  bool ok = true;
  // jobs[i] belongs to distinct[i]. A failure doesn't end the loop, so the other streams are still
  // stored and error names the last one that failed.
  for (size_t i = 0; i < jobs.size(); ++i) {
    auto s = jobs[i].get();
    if (!s) {
      ok = false;
      error = "cannot encode " + std::to_string(distinct[i].width) + "x" + std::to_string(distinct[i].height);
      continue;
    }
    m_streams.push_back(s);
  }
  return ok;
}

std::shared_ptr<const EncodedStream> MediaLibrary::find(const StreamSetup& setup) const {
  for (const auto& s : m_streams)
    if (s->setup.sameVideo(setup)) return s;
  return nullptr;
}

}  // namespace devicesim
