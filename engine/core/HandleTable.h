// Engine-wide table that turns pointers into 32-bit handles, so bus words and
// record fields that carried a pointer in the 32-bit design keep their size.
// Handles are never 0 and never reused while registered. Thread-safe.
#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>

class HandleTable {
 public:
  static HandleTable& instance();

  // Registers a pointer and returns its handle; null gives 0.
  int32_t add(void* pointer);
  // The pointer of a handle, or null when the handle is not registered.
  void* get(int32_t handle) const;
  // Forgets a handle; returns the pointer it had, or null.
  void* remove(int32_t handle);
  size_t size() const;

  template <typename T>
  T* getAs(int32_t handle) const {
    return static_cast<T*>(get(handle));
  }

 private:
  mutable std::mutex m_mutex;
  std::unordered_map<int32_t, void*> m_map;
  int32_t m_next = 0;
};
