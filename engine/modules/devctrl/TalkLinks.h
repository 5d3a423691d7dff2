// The process-wide table of live talk links, by token. Tokens are never null
// and never reused. Any thread.
#pragma once

#include <memory>

#include "modules/devctrl/TalkLink.h"

class TalkLinks {
 public:
  // Registers a link; its token, which the callbacks receive as user word.
  static void* add(std::shared_ptr<TalkLink> link);
  // The link of a token, or null once removed.
  static std::shared_ptr<TalkLink> find(void* token);
  static void remove(void* token);
};
