// Waiting on a condition in tests, never on a fixed sleep.
#pragma once

#include <QCoreApplication>
#include <QThread>
#include <chrono>

namespace kelmtest {

// A bound generous enough for a loaded CI machine under sanitizers.
constexpr std::chrono::milliseconds kGenerous{20000};

// Polls pred until it is true or the bound passes; returns its last value.
template <typename Pred>
bool waitFor(Pred pred, std::chrono::milliseconds bound = kGenerous) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!pred()) {
    if (std::chrono::steady_clock::now() >= deadline) return pred();
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    QThread::msleep(1);
  }
  return true;
}

}  // namespace kelmtest
