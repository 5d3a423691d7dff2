#include "device/config/module/PtzRequests.h"

#include <algorithm>
#include <array>

#include "core/EngineVocabulary.h"
#include "device/ISocketInterFace.h"
#include "device/config/ConfigDeviceDirectory.h"
#include "device/config/module/ConfigModuleContext.h"

namespace {

// Request words.
constexpr int kDeviceWord = 11;
constexpr int kChannelWord = 4;
constexpr int kCommandWord = 5;
constexpr int kPresetWord = 12;
constexpr int kDwellWord = 12;
constexpr int kSpeedWord = 6;
constexpr int kTourWord = 6;
constexpr int kTourPresetWord = 7;
constexpr int kStopWord = 13;
// Notification word of the outcome.
constexpr int kOutcomeWord = 6;

// Second and third parameter words of the preset and tour commands.
constexpr int32_t kPresetP2 = 2;
constexpr int32_t kPresetP3 = 3;
constexpr int32_t kTourRunP2 = 1;
constexpr int32_t kTourRunP3 = 3;
// Outcomes of notification 29: presets and tours, and pan or tilt starts.
constexpr int kDone = 1;
constexpr int kNotDone = 0;
constexpr int kMoveDone = 0;
constexpr int kMoveFailed = -1;

constexpr int kRefused = -1;
// Login state of a device nobody has logged in.
constexpr int kNeverLoggedIn = 0;

using Entry = std::array<uint8_t, ConfigDeviceDirectory::kPtzEntrySize>;
using TourPoint = std::array<uint8_t, ConfigDeviceDirectory::kPtzTourPointSize>;

// Channel, preset and tour numbers live in one byte of the cached entries.
bool fitsByte(int32_t v) { return v >= 0 && v <= 0xff; }

}  // namespace

PtzRequests::PtzRequests(ConfigModuleContext& context) : m_context(context) {}

int PtzRequests::handle(const ProcessMessage& request) {
  using namespace BusCode;
  switch (request.code()) {
    case PtzPresetSet:
    case PtzPresetClear:
    case PtzPresetGo: return preset(request);
    case PtzTourAddPoint:
    case PtzTourRemovePoint: return tourPoint(request);
    case PtzTourClear: return clearTour(request);
    case PtzDirection: return move(request);
    case PtzZoomFocusIris: return lens(request);
    case PtzTourRun: return tourRun(request);
    default: return kRefused;
  }
}

bool PtzRequests::target(const ProcessMessage& request, bool needLoginHandle, Target& out) const {
  Kelm_DeviceInfo device;
  if (!m_context.directory().device(request.word(kDeviceWord), &device)) return false;
  if (needLoginHandle && device.LoginHandle <= 0) return false;
  out = Target{request.word(kDeviceWord), request.word(kChannelWord), device.LoginHandle,
               m_context.connectionFor(device)};
  return out.connection != nullptr;
}

bool PtzRequests::send(const Target& t, int command, const PtzParameters& p) const {
  return t.connection->PtzControl(t.login, command, t.channel, &p, 0, 0, 0);
}

void PtzRequests::notify(const Target& t, int command, int outcome) {
  ProcessMessage m;
  m.code() = BusCode::PtzResultConfigure;
  m.word(kDeviceWord) = t.deviceId;
  m.word(kChannelWord) = t.channel;
  m.word(kCommandWord) = command;
  m.word(kOutcomeWord) = outcome;
  m_context.notifyApplication(m);
}

int PtzRequests::finish(const ProcessMessage& request, bool ok) {
  if (!ok) return kRefused;
  m_context.reply(request, 0);
  return 0;
}

int PtzRequests::preset(const ProcessMessage& request) {
  Target t;
  const int32_t number = request.word(kPresetWord);
  if (!target(request, true, t) || !fitsByte(number) || !fitsByte(t.channel)) return kRefused;
  const int32_t code = request.code();
  const int command = code == BusCode::PtzPresetSet     ? kPresetSetCommand
                      : code == BusCode::PtzPresetClear ? kPresetClearCommand
                                                        : kPresetGotoCommand;
  Entry entry{};
  entry[kChannelByte] = uint8_t(t.channel);
  entry[kPresetByte] = uint8_t(number);
  // A go-to may name the speed to move at; without one the device's own.
  const int32_t speed = request.word(kSpeedWord);
  const int32_t p2 = code == BusCode::PtzPresetGo && speed > 0 && fitsByte(speed) ? speed : kPresetP2;
  const bool ok = send(t, command, PtzParameters{number, p2, kPresetP3, 0});
  ConfigDeviceDirectory& lists = m_context.directory();
  const QString k = key(t.deviceId, t.channel);
  if (ok && code == BusCode::PtzPresetSet) lists.addPtzPreset(k, entry.data());
  if (ok && code == BusCode::PtzPresetClear) {
    lists.removePtzPreset(k, entry.data());
    lists.removePresetFromTours(k, entry.data());
  }
  // Going to a preset leaves the lists as they are and reports nothing.
  if (code != BusCode::PtzPresetGo) notify(t, command, ok ? kDone : kNotDone);
  return finish(request, ok);
}

int PtzRequests::tourPoint(const ProcessMessage& request) {
  Target t;
  const int32_t tour = request.word(kTourWord);
  const int32_t number = request.word(kTourPresetWord);
  if (!target(request, true, t) || !fitsByte(tour) || !fitsByte(number) || !fitsByte(t.channel))
    return kRefused;
  ConfigDeviceDirectory& lists = m_context.directory();
  const QString k = key(t.deviceId, t.channel);
  // The point carries the cached preset; a preset never set gets channel 0.
  Entry entry{};
  if (!lists.findPtzPreset(k, number, entry.data())) {
    entry.fill(0);
    entry[kPresetByte] = uint8_t(number);
  }
  TourPoint point{};
  point[kTourByte] = uint8_t(tour);
  std::copy(entry.begin(), entry.end(), point.begin() + 1);
  const bool add = request.code() == BusCode::PtzTourAddPoint;
  const bool ok = send(t, add ? kTourAddCommand : kTourRemoveCommand,
                       PtzParameters{tour, number, request.word(kDwellWord), 0});
  if (ok && add) lists.addTourPoint(k, point.data());
  if (ok && !add) lists.removeTourPoint(k, point.data());
  return finish(request, ok);
}

int PtzRequests::clearTour(const ProcessMessage& request) {
  Target t;
  const int32_t tour = request.word(kTourWord);
  if (!target(request, true, t) || !fitsByte(tour)) return kRefused;
  const bool ok = send(t, kTourClearCommand, PtzParameters{tour, kPresetP2, kPresetP3, 0});
  if (ok) m_context.directory().clearTour(key(t.deviceId, t.channel), tour);
  notify(t, kTourClearCommand, ok ? kDone : kNotDone);
  return finish(request, ok);
}

int PtzRequests::move(const ProcessMessage& request) {
  Target t;
  const int command = request.word(kCommandWord);
  if (command < 0 || command > kLastDirection || !target(request, true, t)) return kRefused;
  const int32_t speed = request.word(kSpeedWord);
  const bool start = request.word(kStopWord) == 0;
  const bool ok = send(t, command, PtzParameters{speed, speed, 0, uint8_t(start ? 0 : 1)});
  // Only a start is reported; stops follow every release of a button.
  if (start) notify(t, command, ok ? kMoveDone : kMoveFailed);
  return finish(request, ok);
}

int PtzRequests::lens(const ProcessMessage& request) {
  Target t;
  const int command = request.word(kCommandWord);
  if (command < kFirstLens || command > kLastLens || !target(request, true, t)) return kRefused;
  const uint8_t stop = request.word(kStopWord) != 0 ? 1 : 0;
  return finish(request, send(t, command, PtzParameters{0, request.word(kSpeedWord), 0, stop}));
}

int PtzRequests::tourRun(const ProcessMessage& request) {
  const int command = request.word(kCommandWord);
  if (command != kTourStartCommand && command != kTourStopCommand) return kRefused;
  ConfigDeviceDirectory& directory = m_context.directory();
  Kelm_DeviceInfo device;
  const int32_t deviceId = request.word(kDeviceWord);
  if (!directory.device(deviceId, &device)) return kRefused;
  // A device nobody has logged in yet is logged in first; the module runs the
  // request again afterwards (once: a second round is refused).
  if (directory.loginState(deviceId) == kNeverLoggedIn) return m_context.loginThenResume(request);
  Target t;
  if (!target(request, false, t)) return kRefused;
  const bool ok = send(t, command, PtzParameters{request.word(kTourWord), kTourRunP2, kTourRunP3, 0});
  if (ok) {
    const QString k = key(t.deviceId, t.channel);
    ConfigDeviceDirectory::PtzTourState state{};
    directory.ptzTourState(k, &state);
    state[kTourStateDeviceWord] = t.deviceId;
    directory.setPtzTourState(k, state);
  }
  return finish(request, ok);
}
