#include "panel/PanelRules.h"

#include "framework/ConfigFunctionId.h"
#include "framework/DeviceConfigContext.h"

bool PanelInputs::cap(int index) const {
  return capabilities && index >= 0 && index < DeviceConfigContext::kCapabilityBytes &&
         capabilities[index] != 0;
}

namespace PanelRules {
namespace {

using P = PanelInputs;
namespace F = ConfigFunctionId;

bool deviceLevel(const P& p) { return !p.ch() || p.camera; }
// Encode and alarm input of a channel: reachable over its link.
bool reachable(const P& p) { return (p.ch() && (p.online147 || p.analogChannel())) || p.camera; }
bool digitalCamera(const P& p) {
  return (p.cap(kCapDigitalCamera) && p.digital != 0 && !p.camera && p.channel >= p.analog &&
          !p.cap(kCapIpcParam)) ||
         p.camera;
}
bool digitalSide(const P& p) { return (!p.ch() && p.digital > 0) || (p.ch() && p.channel >= p.analog); }
bool alarmInputChannel(const P& p, bool strictlyAbove) {
  const bool above = strictlyAbove ? p.channel > p.alarmInputs : true;
  return p.channel < p.alarmInputs || (above && p.channel >= p.analog);
}

const PanelRule kRules[] = {
    {F::Network, deviceLevel, nullptr},
    {F::SystemConfig, deviceLevel, nullptr},
    {F::VersionInfo, deviceLevel, nullptr},
    {F::Abnormality, deviceLevel, nullptr},
    {F::UserManager, deviceLevel, [](const P& p) { return deviceLevel(p) && !p.offline; }},
    {F::Default, deviceLevel, [](const P& p) { return deviceLevel(p) && !p.offline; }},
    {F::MoreFunction, deviceLevel, [](const P& p) { return deviceLevel(p) && !p.offline; }},
    {F::Log, deviceLevel, [](const P& p) { return deviceLevel(p) && !p.offline; }},
    {F::Encode,
     [](const P& p) { return (p.ch() && (p.cap(kCapDigitalEncode) || p.analogChannel())) || p.camera; },
     [](const P& p) { return p.channel == -1 ? p.digital <= 0 : (reachable(p) && !p.offline); }},
    {F::Ptz, [](const P& p) { return p.ch() && p.analog != 0 && p.cap(kCapPtz); },
     [](const P& p) { return p.ch() && p.analog != 0 && p.cap(kCapPtz) && !p.offline && reachable(p); }},
    {F::CameraParam,
     [](const P& p) {
       return (p.cap(kCapDigitalCamera) && p.digital != 0 && !p.camera && !p.cap(kCapIpcParam)) || p.camera;
     },
     [](const P& p) { return digitalCamera(p) && p.ch() && !p.offline; }},
    {F::IpcParam, [](const P& p) { return p.cap(kCapIpcParam); },
     [](const P& p) { return p.cap(kCapIpcParam); }},
    {F::Uart, [](const P& p) { return p.cap(kCapUart) && deviceLevel(p); },
     [](const P& p) { return p.cap(kCapUart) && deviceLevel(p); }},
    {F::VideoLoss, [](const P& p) { return p.cap(kCapVideoLoss); },
     [](const P& p) { return p.cap(kCapVideoLoss) && !p.offline; }},
    {F::CameraMasking, [](const P& p) { return p.cap(kCapMasking); },
     [](const P& p) { return p.cap(kCapMasking) && !p.offline; }},
    {F::SmartAlert, [](const P& p) { return p.cap(kCapSmartAlert); },
     [](const P& p) { return p.cap(kCapSmartAlert) && !p.offline; }},
    {F::HumanDetect, [](const P& p) { return p.cap(kCapHuman); },
     [](const P& p) { return p.cap(kCapHuman) && !p.offline; }},
    {F::AlarmInput,
     [](const P& p) {
       return (p.cap(kCapAlarmIo) || p.cap(kCapAlarmIn)) && (p.ch() || p.camera) &&
              alarmInputChannel(p, true);
     },
     [](const P& p) {
       return (p.cap(kCapAlarmIo) || p.cap(kCapAlarmIn)) && (p.ch() || p.camera) &&
              alarmInputChannel(p, false) && !p.offline && reachable(p);
     }},
    {F::AlarmOutput, [](const P& p) { return p.cap(kCapAlarmIo) && deviceLevel(p) && p.alarmOutputs > 0; },
     [](const P& p) { return deviceLevel(p) && p.alarmOutputs > 0 && !p.offline; }},
    {F::VideoAnalysis,
     [](const P& p) { return (p.cap(kCapAnalysis2) || p.cap(kCapAnalysis)) && p.ch() && p.alarmOutputs > 0; },
     [](const P& p) {
       return (p.cap(kCapAnalysis2) || p.cap(kCapAnalysis)) && p.ch() && p.alarmOutputs >= 0;
     }},
    {F::LicensePlate, [](const P& p) { return p.cap(kCapPlate) && p.ch() && p.analogChannel(); },
     [](const P& p) { return p.cap(kCapPlate) && p.ch() && !p.offline && p.analogChannel(); }},
    {F::DiskManager, [](const P& p) { return deviceLevel(p) && !p.cap(kCapNoStorage); },
     [](const P& p) { return deviceLevel(p) && !p.cap(kCapNoStorage); }},
    {F::RecordConfig, [](const P& p) { return !p.cap(kCapNoStorage); },
     [](const P& p) { return !p.cap(kCapNoStorage); }},
    {F::SnapConfig,
     [](const P& p) { return !p.cap(kCapNoStorage) && (p.ch() || p.camera || !p.cap(kCapSnapSchedule)); },
     [](const P& p) {
       return p.cap(kCapSnapshot) && p.analog != 0 && p.ch() && !p.offline && !p.cap(kCapSnapSchedule) &&
              !p.cap(kCapNoStorage);
     }},
    {F::SnapSchedule,
     [](const P& p) { return !p.cap(kCapNoStorage) && (p.ch() || p.camera || p.cap(kCapSnapSchedule)); },
     [](const P& p) { return p.ch() && !p.offline && p.cap(kCapSnapSchedule) && !p.cap(kCapNoStorage); }},
    {F::DigitalChannel, [](const P& p) { return !p.camera; },
     [](const P& p) { return digitalSide(p) && !p.camera; }},
    {F::ChannelMode, [](const P& p) { return !p.camera; }, [](const P& p) { return !p.ch() && !p.camera; }},
    {F::ChannelStatus, [](const P& p) { return !p.camera; }, [](const P& p) { return digitalSide(p); }},
    {F::OutputMode, nullptr, [](const P& p) { return !p.offline; }},
    {F::IpcImportExport, [](const P& p) { return p.cap(kCapIpcImportExport); },
     [](const P& p) { return p.cap(kCapIpcImportExport) && !p.offline; }},
};

}  // namespace

const PanelRule* rules(int* count) {
  if (count) *count = int(sizeof kRules / sizeof kRules[0]);
  return kRules;
}

void apply(Pass pass, const PanelInputs& inputs, std::map<int, bool>* shown) {
  if (!shown) return;
  for (const PanelRule& rule : kRules) {
    bool (*decide)(const PanelInputs&) = pass == Pass::First ? rule.first : rule.final;
    if (decide) (*shown)[rule.functionId] = decide(inputs);
  }
}

}  // namespace PanelRules
