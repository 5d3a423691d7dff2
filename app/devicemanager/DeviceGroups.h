// The device groups as the dialogs and the group chooser offer them: one
// entry per group (at most the 128 the engine hands out at once), its id as
// the entry's data; the default group (id 0) shows its stored name
// translated. GUI thread only.
#pragma once

#include <QString>

class QComboBox;

namespace DeviceGroups {

// Most groups one read returns.
constexpr int kMaxGroups = 128;

// Clears the box and fills it; answers the number of groups.
int fill(QComboBox& box);
// Popup width for the longest name in bytes: 250 up to 25, then 100 more
// per further 10 bytes, at most 650.
int popupWidth(int longestNameBytes);

}  // namespace DeviceGroups
