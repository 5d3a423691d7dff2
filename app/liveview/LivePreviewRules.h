// The rules of a live page's previews that need no widget: the memory
// budget, the automatic stream choice and the split a device open grows to
// (the motion-region outline is PictureRegion::motionOutline).
// Plain functions, so tests drive every case with numbers and records of
// their own. Any thread.
#pragma once

#include <array>

#include "PictureRegion.h"

namespace LivePreview {

// Above this resident set (MB) single and drag opens are refused.
constexpr int kRefuseAboveMb = 1150;
// A device-wide open gets (kBudgetCeilingMb - resident MB) / per-channel MB.
constexpr int kBudgetCeilingMb = 1100;
constexpr int kSubStreamMbPerChannel = 30;
constexpr int kMainStreamMbPerChannel = 40;
// The automatic open after a device connects fills at most this many windows.
constexpr int kAutoOpenWindows = 32;

constexpr int kMainStream = 0;
constexpr int kSubStream = 1;

// The live pages' splits, smallest first.
constexpr std::array<int, 9> kSplits = {1, 4, 6, 8, 9, 16, 25, 36, 64};
constexpr int kLargestSplit = 64;

// The motion-detection record a live page asks for a newly opened channel,
// as configuration type kMotionRequestBase + page index.
constexpr int kMotionRequestBase = 500;
constexpr int kMotionRecordSize = PictureRegion::MotionRecord::kSize;

inline bool refusesOpen(int residentMb) { return residentMb > kRefuseAboveMb; }

// Channels a device-wide open may start: (1100 - MB) / 30 on the sub stream
// (any stream but the main one), / 40 on the main stream; 0 or less opens
// none.
int deviceBudget(int residentMb, int stream);
// Channels the automatic open after a connect may start with playing windows
// already playing; 0 or less opens none.
inline int autoOpenBudget(int playing) { return kAutoOpenWindows - playing; }

// The first split of at least n windows, kLargestSplit when none is.
int splitAtLeast(int n);

// The stream the automatic choice gives a single open at a split: the main
// stream up to 4 windows, the sub stream above 8, and between them the main
// stream only in the page's first (large) window.
int streamBySplit(int split, bool firstWindowCurrent);

}  // namespace LivePreview
