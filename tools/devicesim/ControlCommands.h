// The control interface's commands: one text line in, one line out ("OK ..."
// or "ERR ..."; read-backs answer "OK " followed by one line of JSON).
// README.md lists every command.
#pragma once

#include <atomic>
#include <string>

namespace devicesim {

class Simulator;

class ControlCommands {
 public:
  explicit ControlCommands(Simulator& simulator) : m_simulator(simulator) {}
  std::string execute(const std::string& line);
  // Set by "quit"; main() ends the program when it sees it.
  bool quitRequested() const { return m_quit.load(); }

 private:
  Simulator& m_simulator;
  std::atomic<bool> m_quit{false};
};

}  // namespace devicesim
