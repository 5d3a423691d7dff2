/*
 * Turns waits for the engine and the screen into one bounded event loop: login, device connections
 * and paints are each a condition polled between batches of events.
 */
#include "BenchEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <set>

#include "CGlobalLogic.h"

namespace benchsupport {

bool runUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer wait;
  wait.start();
  while (!done() && wait.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // Asked once more, so a condition met by the last batch still counts.
  return done();
}

double msUntilPainted(const kelmtest::PaintCounter& paints, const QElapsedTimer& t, int timeoutMs) {
  runUntil([&] { return paints.count() > 0; }, timeoutMs);
  return paints.count() > 0 ? double(t.nsecsElapsed()) / 1e6 : -1;
}

bool logInAdmin(CGlobalLogic* logic, const LoginCounter& logs, int timeoutMs) {
  // The counter must start at zero, or an earlier login ends the wait at once.
  logic->userLogin(QStringLiteral("admin"), QString(), 0);
  return runUntil([&] { return logs.logins > 0; }, timeoutMs);
}

std::vector<int> addDevices(CGlobalLogic* logic, const std::vector<int>& ports, const QStringList& names,
                            int timeoutMs) {
  std::set<int> online;
  // Connected before the first device is added, so no early signal is missed.
  const auto connection = QObject::connect(logic, &CGlobalLogic::deviceConnected, logic,
                                           [&online](int id) { online.insert(id); });
  const int group = logic->addGroup(QStringLiteral("Bench"));
  std::vector<int> ids;
  for (size_t i = 0; i < ports.size(); ++i)
    ids.push_back(logic->addDevice(group, 0, QStringLiteral("127.0.0.1"), ports[i], QString(),
                                   QStringLiteral("admin"), QString(), names.value(qsizetype(i)), 0, 0, 0,
                                   false));
  const bool connected = runUntil(
      [&] {
        // A refused device never passes, so the wait then lasts the full timeout.
        for (int id : ids)
          if (id <= 0 || !online.count(id)) return false;
        return true;
      },
      timeoutMs);
  // The slot refers to the local set and must not outlive it.
  QObject::disconnect(connection);
  return connected ? ids : std::vector<int>{};
}

}  // namespace benchsupport
