#pragma once

#include <QSemaphore>

// Longest wait of drainSemaphore: it only collects permits already released.
constexpr int kDrainSemaphoreWaitMs = 100;

// Takes every permit the semaphore has available, so a stale release cannot
// answer the next request. Returns the number taken.
int drainSemaphore(QSemaphore& semaphore);
