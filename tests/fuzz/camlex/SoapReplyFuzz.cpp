// A device's HTTP answer, arriving in pieces of any size, then read by every
// SOAP answer reader: no input may crash them, and whatever they accept
// must stay inside its bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "HttpClient.h"
#include "HttpResponseParser.h"
#include "OnvifReplies.h"
#include "SoapReply.h"

using namespace camlex;

namespace {

// Calls abort() instead of assert(), so a broken rule still ends the run in builds that define
// NDEBUG.
void check(bool condition) {
  if (!condition) abort();
}

// Hands the same element to each reader in turn, whatever request it would really answer. A reader
// returns 0 when it accepts; only then are its results held to their bounds, so a refusal is a
// normal outcome.
void readAll(const tinyxml2::XMLElement* response) {
  std::time_t utc = 0;
  readSystemDateAndTime(response, utc);
  DeviceInformation info;
  if (readDeviceInformation(response, info) == 0)
    check(info.manufacturer.size() <= kMaxInfoText && info.serialNumber.size() <= kMaxInfoText);
  DeviceServices services;
  if (readCapabilities(response, services) == 0)
    check(services.media.size() <= kMaxUrl && services.relayOutputs >= 0 &&
          services.relayOutputs <= kMaxRelays);
  // The same services object goes in again, so this reader starts from whatever readCapabilities
  // left there.
  if (readServices(response, services) == 0) check(services.ptz.size() <= kMaxUrl);
  std::vector<MediaProfile> profiles;
  if (readProfiles(response, profiles) == 0) {
    check(profiles.size() <= kMaxProfiles);
    for (const MediaProfile& p : profiles)
      check(!p.token.empty() && p.token.size() <= kMaxToken && p.width >= 0 && p.width <= kMaxPictureSide &&
            p.height >= 0 && p.height <= kMaxPictureSide);
  }
  std::string text;
  if (readStreamUri(response, text) == 0) check(text.size() <= kMaxUrl && text.rfind("rtsp://", 0) == 0);
  std::vector<PtzPreset> presets;
  if (readPresets(response, presets) == 0) check(presets.size() <= kMaxPresets);
  if (readPresetToken(response, text) == 0) check(!text.empty() && text.size() <= kMaxToken);
  if (readSubscription(response, text) == 0) check(text.size() <= kMaxUrl);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The added 1 keeps the step between 1 and 256; a step of 0 would never move the loop below
  // forward.
  const size_t piece = static_cast<size_t>(data[0]) + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

  HttpResponseParser parser(kMaxSoapReplyBytes);
  // substr cuts the last piece short: 600 bytes in steps of 256 arrive as 256, 256 and 88. Feeding
  // stops once the parser leaves NeedMore.
  for (size_t pos = 0; pos < bytes.size() && parser.state() == HttpResponseParser::State::NeedMore;
       pos += piece)
    parser.feed(bytes.substr(pos, piece));
  // The end of the input stands for the device closing the connection.
  parser.finishAtClose();
  if (parser.state() != HttpResponseParser::State::Done) return 0;
  check(parser.response().body.size() <= kMaxSoapReplyBytes);

  SoapReply reply;
  if (reply.parse(parser.response().status, parser.response().body) == 0) readAll(reply.response());
  return 0;
}
