// The capability panel's function buttons in the order they are added:
// group, function id, object name (also the skin picture's name), label and,
// where it differs from the label, the what's-this text.
#pragma once

struct PanelButton {
  int group;
  int functionId;
  const char* objectName;
  const char* label;
  const char* whatsThis;  // null: the label
};

namespace PanelButtons {
// The four button groups.
constexpr int kGeneral = 3;
constexpr int kAlarm = 4;
constexpr int kStorage = 5;
constexpr int kSystemTool = 6;

const PanelButton* table(int* count);
}  // namespace PanelButtons
