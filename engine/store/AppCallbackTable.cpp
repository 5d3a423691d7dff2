#include "store/AppCallbackTable.h"

int AppCallbackTable::registerCallback(int kind, int index, KelmDrawCallback function, void* user) {
  // The table has four entries; a wider index would write past it.
  if (index < 0 || index >= kSlots) return kIndexOutside;
  std::lock_guard lock(m_mutex);
  switch (kind) {
    case kDrawKind: m_draw[size_t(index)] = Draw{function, user}; break;
    case kFurtherKindA:
      m_draw[size_t(index)].user = user;
      m_furtherA = function;
      break;
    case kFurtherKindB:
      m_draw[size_t(index)].user = user;
      m_furtherB = function;
      break;
    default: break;
  }
  return kRegistered;
}

AppCallbackTable::Draw AppCallbackTable::drawCallbackFor(int decodeChannel) const {
  if (decodeChannel < 0 || decodeChannel >= kSlots * kChannelsPerSlot) return {};
  std::lock_guard lock(m_mutex);
  return m_draw[size_t(decodeChannel / kChannelsPerSlot)];
}

KelmDrawCallback AppCallbackTable::furtherFunction(int kind) const {
  std::lock_guard lock(m_mutex);
  if (kind == kFurtherKindA) return m_furtherA;
  if (kind == kFurtherKindB) return m_furtherB;
  return nullptr;
}

void AppCallbackTable::clear() {
  std::lock_guard lock(m_mutex);
  m_draw = {};
  m_furtherA = m_furtherB = nullptr;
}
