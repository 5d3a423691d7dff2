#include "LivePreviewRules.h"

namespace LivePreview {
namespace {
// Up to 4 windows every window is large; above 8 every window is small.
constexpr int kLargeWindowsUpTo = 4;
constexpr int kSmallWindowsAbove = 8;
}  // namespace

int deviceBudget(int residentMb, int stream) {
  const int perChannel = stream == kMainStream ? kMainStreamMbPerChannel : kSubStreamMbPerChannel;
  return (kBudgetCeilingMb - residentMb) / perChannel;
}

int splitAtLeast(int n) {
  for (int split : kSplits)
    if (split >= n) return split;
  return kLargestSplit;
}

int streamBySplit(int split, bool firstWindowCurrent) {
  if (split <= kLargeWindowsUpTo) return kMainStream;
  if (split > kSmallWindowsAbove) return kSubStream;
  return firstWindowCurrent ? kMainStream : kSubStream;
}

}  // namespace LivePreview
