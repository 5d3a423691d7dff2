// One task of a monitor scheme: a named window layout of up to 64 windows.
// Slot i holds the window numbered i, or nothing.
//
// The window count is kept as given (a file may say 70); every use of it as
// a slot number is bounded to the 64 slots.
//
// Threads: none of its own; the scheme's owner guards every use.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "store/xml/XMLWindow.h"

class XMLTask {
 public:
  static constexpr int kMaxWindows = 64;
  static constexpr size_t kNameBytes = 63;

  XMLTask(int32_t id = 0, const std::string& name = {}, int32_t windows = 0);

  int32_t id() const { return m_id; }
  void setId(int32_t id) { m_id = id; }
  const std::string& name() const { return m_name; }
  int32_t windows() const { return m_windows; }

  // The window of a slot, or null (slot outside 0-63, or empty).
  XMLWindow* window(int32_t slot);
  const XMLWindow* window(int32_t slot) const;
  // -1 for n outside 0-64 (nothing changes); else the count becomes n and
  // every empty slot below n gets a new window; windows above n stay. 0.
  int setWindowCount(int32_t n);
  // -1 for n outside 0-64; else windows from slot n up are deleted, empty
  // slots below n get new windows, and the count becomes n. 0.
  int resizeWindows(int32_t n);
  // The window takes the slot of its own number: 0, or -1 (none, or a
  // number outside 0-63).
  int putWindow(const XMLWindow* window);
  // Deletes every window; the count becomes 0.
  void clearWindows();
  // Takes the other's id, name, count and copies of its windows below its
  // count: 0, or -1 for none.
  int copyFrom(const XMLTask* other);
  std::unique_ptr<XMLTask> clone() const { return std::make_unique<XMLTask>(*this); }

  bool operator==(const XMLTask& other) const {
    return m_id == other.m_id && m_name == other.m_name && m_windows == other.m_windows &&
           m_slots == other.m_slots;
  }

 private:
  // The slots that the count reaches, at most all 64.
  int32_t usedSlots() const;

  std::string m_name;
  int32_t m_windows;
  int32_t m_id;
  std::array<std::optional<XMLWindow>, kMaxWindows> m_slots;
};
