/*
 * Forwards block loads and stores to two page callbacks from a hidden, zero-sized child widget; an
 * empty callback turns its call into a no-op.
 */
#include "binding/RecordBlockHook.h"

#include <utility>

RecordBlockHook::RecordBlockHook(const QString& name, Load load, Store store, QWidget* parent)
    : QWidget(parent), m_load(std::move(load)), m_store(std::move(store)) {
  setObjectName(name);
  setFixedSize(0, 0);
  hide();
}

void RecordBlockHook::loadBlock(const char* block, int size) {
  if (m_load) m_load(block, size);
}

void RecordBlockHook::storeBlock(char* block, int size) const {
  if (m_store) m_store(block, size);
}
