// Which function buttons the capability panel shows, as two rule tables:
// the first pass runs at once when a device or channel is bound (with the
// previous binding's counts and capabilities), the final pass when the
// device's capability record arrives. A rule left empty keeps the button's
// state from before the pass. Plain data and functions, tested without
// widgets.
#pragma once

#include <map>

struct PanelInputs {
  int channel = -1;  // -1: the device itself
  bool camera = false;
  int analog = 0;
  int digital = 0;
  int alarmInputs = 0;
  int alarmOutputs = 0;
  const char* capabilities = nullptr;  // 229 flag bytes; null reads as none
  bool offline = false;                // the bound channel is offline (final pass)
  bool online147 = false;              // capability 147 set and the bound channel online (final pass)

  bool ch() const { return channel >= 0; }
  bool analogChannel() const { return channel < analog; }
  bool cap(int index) const;
};

struct PanelRule {
  int functionId;
  bool (*first)(const PanelInputs&);  // null: keeps its state in the first pass
  bool (*final)(const PanelInputs&);  // null: keeps the first pass's state
};

namespace PanelRules {

// Capability bytes the rules read.
constexpr int kCapSnapshot = 2;
constexpr int kCapSmartAlert = 13;
constexpr int kCapMasking = 14;
constexpr int kCapVideoLoss = 15;
constexpr int kCapAlarmIo = 16;
constexpr int kCapAlarmIn = 17;
constexpr int kCapAnalysis = 23;
constexpr int kCapAnalysis2 = 29;
constexpr int kCapHuman = 35;
constexpr int kCapPtz = 102;
constexpr int kCapUart = 103;
constexpr int kCapNoStorage = 133;
constexpr int kCapDigitalEncode = 147;
constexpr int kCapDigitalCamera = 158;
constexpr int kCapSnapSchedule = 176;
constexpr int kCapPlate = 195;
constexpr int kCapIpcImportExport = 218;
constexpr int kCapIpcParam = 219;

const PanelRule* rules(int* count);

enum class Pass { First, Final };
// Applies one pass to the visibility map (function id -> shown); ids whose
// rule is empty in the pass keep their entry.
void apply(Pass pass, const PanelInputs& inputs, std::map<int, bool>* shown);

}  // namespace PanelRules
