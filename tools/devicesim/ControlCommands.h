// The control interface's commands: one text line in, one line out ("OK ..."
// or "ERR ..."; read-backs answer "OK " followed by one line of JSON).
// README.md lists every command.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "AlarmStorm.h"

namespace devicesim {

class Simulator;

class ControlCommands {
 public:
  explicit ControlCommands(Simulator& simulator) : m_simulator(simulator) {}
  std::string execute(const std::string& line);
  // Set by "quit"; main() ends the program when it sees it.
  bool quitRequested() const { return m_quit.load(); }

 private:
  std::string storm(const std::vector<std::string>& words);

  Simulator& m_simulator;
  std::atomic<bool> m_quit{false};
  // Declared last: the storm thread ends before anything it uses goes.
  AlarmStorm m_storm;
};

}  // namespace devicesim
