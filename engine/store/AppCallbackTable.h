// The program's registered callbacks (Kelm_Client_RegisterAllCallback): four
// draw callbacks, one per live page of 64 decoding channels, with their user
// pointers, and two further function slots that nothing in the engine calls.
//
// Threads: the program registers on its threads; the decoding channels read
// when they open a preview. One mutex guards the table; reads copy.
#pragma once

#include <array>
#include <mutex>

#include "KelmClient.h"

class AppCallbackTable {
 public:
  // Entries of the table: one per live page.
  static constexpr int kSlots = 4;
  // Decoding channels served by one entry.
  static constexpr int kChannelsPerSlot = 64;
  // Kinds of registration.
  static constexpr int kDrawKind = 0;
  static constexpr int kFurtherKindA = 1;
  static constexpr int kFurtherKindB = 2;
  // Results.
  static constexpr int kRegistered = 1;
  static constexpr int kIndexOutside = -1;

  struct Draw {
    KelmDrawCallback function = nullptr;
    void* user = nullptr;
  };

  // Kind 0: entry index gets the function and the user pointer; kinds 1 and
  // 2: entry index gets the user pointer and the kind's further slot the
  // function; another kind changes nothing. kRegistered, or kIndexOutside
  // (nothing changed) for an index outside 0-3.
  int registerCallback(int kind, int index, KelmDrawCallback function, void* user);
  // The draw callback of a decoding channel (entry channel / 64); empty for
  // a channel outside the table.
  Draw drawCallbackFor(int decodeChannel) const;
  KelmDrawCallback furtherFunction(int kind) const;
  void clear();

 private:
  mutable std::mutex m_mutex;
  std::array<Draw, kSlots> m_draw{};
  KelmDrawCallback m_furtherA = nullptr;
  KelmDrawCallback m_furtherB = nullptr;
};
