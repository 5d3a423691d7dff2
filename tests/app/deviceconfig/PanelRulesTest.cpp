// The capability panel's two passes as tables: which functions a device, a
// recorder's analog or digital channel and a camera get, by capability.
#include <gtest/gtest.h>

#include <set>

#include "framework/ConfigFunctionId.h"
#include "framework/DeviceConfigContext.h"
#include "panel/PanelRules.h"

namespace {

namespace F = ConfigFunctionId;
using PanelRules::Pass;

// One row of the profile table. A function named in neither set is left unchecked, so a row lists
// just the functions its case is about.
struct Profile {
  const char* name;
  // Its capabilities pointer is not set in the table; bothPasses points it at a record built from
  // caps.
  PanelInputs inputs;
  // Byte positions in the capability record that are set to 1; the other bytes stay zero.
  std::set<int> caps;
  std::set<int> shown;   // must be shown after both passes
  std::set<int> hidden;  // must be hidden after both passes
};

// Takes inputs by value, so the const table row keeps its own copy unchanged. The caller supplies
// record, which must be zeroed and long enough for the highest capability index; the returned map
// holds plain bools and does not depend on the buffer afterwards.
std::map<int, bool> bothPasses(PanelInputs inputs, const std::set<int>& caps, char* record) {
  // Bytes are set and never cleared here, so a buffer used for an earlier profile would carry its
  // capabilities over.
  for (int cap : caps) record[cap] = 1;
  inputs.capabilities = record;
  // Both passes work on this one map, because the final pass can leave an entry as the first pass
  // decided it.
  std::map<int, bool> shown;
  PanelRules::apply(Pass::First, inputs, &shown);
  PanelRules::apply(Pass::Final, inputs, &shown);
  return shown;
}

// Channel -1 stands for the device itself. Analog channels come first: with 4 analog and 4
// digital, channel 5 is a digital one, while channel 1 is analog.
PanelInputs recorder(int channel, int analog, int digital, bool online147 = false, bool offline = false) {
  PanelInputs p;
  p.channel = channel;
  p.analog = analog;
  p.digital = digital;
  // Alarm inputs and outputs are present in every profile, so the alarm rows differ by capability
  // and channel, not by these counts.
  p.alarmInputs = 4;
  p.alarmOutputs = 2;
  p.online147 = online147;
  p.offline = offline;
  return p;
}

TEST(PanelRulesTest, ProfilesShowTheirFunctions) {
  PanelInputs camera = recorder(0, 1, 0);
  camera.camera = true;
  // Several neighbouring rows differ in one input, to pin the rule that depends on it: the two
  // rows for digital channel 5 with the encode capability expect Encode shown when online147 is
  // true and hidden when it is false.
  const Profile profiles[] = {
      {"recorder channel 1, no PTZ capability",
       recorder(1, 4, 0),
       {},
       {F::RecordConfig, F::Encode},
       {F::SystemConfig, F::Network, F::VersionInfo, F::Abnormality, F::Ptz, F::UserManager}},
      {"recorder channel 1 with PTZ", recorder(1, 4, 0), {PanelRules::kCapPtz}, {F::Ptz}, {}},
      {"recorder offline channel 1 with PTZ",
       recorder(1, 4, 0, false, true),
       {PanelRules::kCapPtz},
       {},
       {F::Ptz, F::OutputMode}},
      {"digital channel 5, encode capability, online",
       recorder(5, 4, 4, true),
       {PanelRules::kCapDigitalEncode},
       {F::Encode, F::DigitalChannel, F::ChannelStatus},
       {F::ChannelMode}},
      {"digital channel 5, encode capability, not online",
       recorder(5, 4, 4, false),
       {PanelRules::kCapDigitalEncode},
       {F::DigitalChannel, F::ChannelStatus},
       {F::Encode, F::ChannelMode}},
      {"device with digital channels",
       recorder(-1, 4, 4),
       {},
       {F::SystemConfig, F::Network, F::ChannelMode, F::DigitalChannel, F::UserManager, F::Log},
       {F::Encode}},
      {"device without digital channels", recorder(-1, 4, 0), {}, {F::Encode}, {F::DigitalChannel}},
      {"camera channel 0",
       camera,
       {},
       {F::Network, F::SystemConfig, F::UserManager, F::Default, F::MoreFunction, F::Log, F::Encode,
        F::CameraParam},
       {F::DigitalChannel, F::ChannelMode, F::ChannelStatus}},
      {"no storage",
       recorder(-1, 4, 0),
       {PanelRules::kCapNoStorage},
       {},
       {F::DiskManager, F::RecordConfig, F::SnapConfig, F::SnapSchedule}},
      {"no storage, channel",
       recorder(1, 4, 0),
       {PanelRules::kCapNoStorage, PanelRules::kCapSnapshot},
       {},
       {F::DiskManager, F::RecordConfig, F::SnapConfig, F::SnapSchedule}},
      {"IPC parameters on a digital channel",
       recorder(5, 4, 4),
       {PanelRules::kCapIpcParam, PanelRules::kCapDigitalCamera},
       {F::IpcParam},
       {F::CameraParam}},
      {"camera parameters on a digital channel",
       recorder(5, 4, 4),
       {PanelRules::kCapDigitalCamera},
       {F::CameraParam},
       {F::IpcParam}},
      {"snapshot schedule",
       recorder(1, 4, 0),
       {PanelRules::kCapSnapSchedule, PanelRules::kCapSnapshot},
       {F::SnapSchedule},
       {F::SnapConfig}},
      {"snapshot configuration",
       recorder(1, 4, 0),
       {PanelRules::kCapSnapshot},
       {F::SnapConfig},
       {F::SnapSchedule}},
      {"alarm functions",
       recorder(1, 4, 0),
       {PanelRules::kCapVideoLoss, PanelRules::kCapMasking, PanelRules::kCapSmartAlert, PanelRules::kCapHuman,
        PanelRules::kCapAlarmIo},
       {F::VideoLoss, F::CameraMasking, F::SmartAlert, F::HumanDetect, F::AlarmInput},
       {F::AlarmOutput}},
      {"alarm output on the device",
       recorder(-1, 4, 0),
       {PanelRules::kCapAlarmIo},
       {F::AlarmOutput},
       {F::AlarmInput}},
  };
  for (const Profile& profile : profiles) {
    // Declared inside the loop so that each profile starts from an all-zero record.
    char record[DeviceConfigContext::kCapabilityBytes] = {};
    const std::map<int, bool> shown = bothPasses(profile.inputs, profile.caps, record);
    for (int id : profile.shown) {
      // The count test comes first because at() throws for a missing id; a function that neither
      // pass entered in the map therefore fails here as not shown.
      EXPECT_TRUE(shown.count(id) && shown.at(id)) << profile.name << ": " << id << " should show";
    }
    for (int id : profile.hidden) {
      // A missing id passes here: never entered and entered as false both count as hidden.
      EXPECT_FALSE(shown.count(id) && shown.at(id)) << profile.name << ": " << id << " should be hidden";
    }
  }
}

TEST(PanelRulesTest, TheFinalPassKeepsTheFirstPassesDeviceLevelButtons) {
  // Bound first as the device, then the final pass of a channel: the four
  // device-level buttons keep what the first pass decided.
  char record[DeviceConfigContext::kCapabilityBytes] = {};
  // Both inputs share the zeroed record, so the outcome rests on the channel and the pass alone.
  PanelInputs device = recorder(-1, 4, 0);
  device.capabilities = record;
  std::map<int, bool> shown;
  PanelRules::apply(Pass::First, device, &shown);
  PanelInputs channel = recorder(1, 4, 0);
  channel.capabilities = record;
  // In the profile table, channel 1 taken through both passes ends with these four functions
  // hidden. Here the first pass ran for the device, so they stay shown only if the final pass
  // leaves their entries alone.
  PanelRules::apply(Pass::Final, channel, &shown);
  for (int id : {F::Network, F::SystemConfig, F::VersionInfo, F::Abnormality}) EXPECT_TRUE(shown[id]) << id;
  // The overlay button keeps its state through a first pass.
  shown[F::OutputMode] = false;
  // The entry was just set to false by hand, so a first pass that decided this button as shown
  // would be caught.
  PanelRules::apply(Pass::First, channel, &shown);
  EXPECT_FALSE(shown[F::OutputMode]);
}

TEST(PanelRulesTest, EveryRuleNamesAFunctionOnce) {
  int count = 0;
  const PanelRule* rules = PanelRules::rules(&count);
  std::set<int> ids;
  // insert() reports false in second for an id already in the set, so a duplicate fails with its
  // id printed.
  for (int i = 0; i < count; ++i) EXPECT_TRUE(ids.insert(rules[i].functionId).second) << rules[i].functionId;
  // Adding or removing a rule means changing this number too.
  EXPECT_EQ(count, 30);
}

}  // namespace
