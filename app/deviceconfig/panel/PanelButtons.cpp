#include "panel/PanelButtons.h"

#include <QtGlobal>

#include "framework/ConfigFunctionId.h"

namespace PanelButtons {
namespace {

namespace F = ConfigFunctionId;

#define LABEL(text) QT_TRANSLATE_NOOP("CDeviceConfigPanel", text)

const PanelButton kButtons[] = {
    {kGeneral, F::SystemConfig, "SystemConfig", LABEL("System Config"), nullptr},
    {kGeneral, F::Network, "Network", LABEL("Network"), nullptr},
    {kGeneral, F::Encode, "EncodeConfig", LABEL("Encode Config"), nullptr},
    {kGeneral, F::CameraParam, "CameraParam", LABEL("Camera Param"), nullptr},
    {kGeneral, F::IpcParam, "CameraParam", LABEL("IPC Param"), nullptr},
    {kGeneral, F::OutputMode, "OutputMode", LABEL("Overlay"), nullptr},
    {kGeneral, F::Ptz, "PTZConfig", LABEL("PTZ Config"), nullptr},
    {kGeneral, F::Uart, "UARTConfig", LABEL("UART Config"), nullptr},
    {kGeneral, F::VersionInfo, "VersionInfo", LABEL("Version Info"), nullptr},
    {kAlarm, F::SmartAlert, "VideoDetect", LABEL("Smart alert"), nullptr},
    {kAlarm, F::CameraMasking, "CameraMasking", LABEL("Camera Masking"), nullptr},
    {kAlarm, F::VideoLoss, "VideoLoss", LABEL("Video Loss"), nullptr},
    {kAlarm, F::Abnormality, "ExceptionHandling", LABEL("Abnormality"), LABEL("Exception Handling")},
    {kAlarm, F::VideoAnalysis, "AlarmInfoVideoAnalyse", LABEL("Video Analysis"), nullptr},
    {kAlarm, F::HumanDetect, "HumanMotionDetect", LABEL("Human Detect"), nullptr},
    {kAlarm, F::LicensePlate, "LicensePlateDetect", LABEL("License Plate Detect"), nullptr},
    {kAlarm, F::AlarmInput, "AlarmIn", LABEL("Alarm Input"), nullptr},
    {kAlarm, F::AlarmOutput, "AlarmOut", LABEL("Alarm Output"), nullptr},
    {kStorage, F::DiskManager, "DiskManager", LABEL("Disk Manager"), nullptr},
    {kStorage, F::RecordConfig, "RecordSettings", LABEL("Record Config"), nullptr},
    {kStorage, F::SnapConfig, "Pictures", LABEL("Snap Config"), nullptr},
    {kStorage, F::SnapSchedule, "Pictures", LABEL("Snap Config"), nullptr},
    {kSystemTool, F::DigitalChannel, "DigitalChannel", LABEL("Digital Channel"), nullptr},
    {kSystemTool, F::ChannelMode, "ChannelMode", LABEL("Channel Mode"), nullptr},
    {kSystemTool, F::ChannelStatus, "ChannelStatus", LABEL("Channel Status"), nullptr},
    {kSystemTool, F::UserManager, "DeviceUserManager", LABEL("User Manager"), nullptr},
    {kSystemTool, F::Default, "Default", LABEL("Default"), nullptr},
    {kSystemTool, F::IpcImportExport, "ImportExport", LABEL("IPCImportExport"), nullptr},
    {kSystemTool, F::Log, "Log", LABEL("Log"), nullptr},
    {kSystemTool, F::MoreFunction, "MoreFunction", LABEL("More"), nullptr},
};

#undef LABEL

}  // namespace

const PanelButton* table(int* count) {
  if (count) *count = int(sizeof kButtons / sizeof kButtons[0]);
  return kButtons;
}

}  // namespace PanelButtons
