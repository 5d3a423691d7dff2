// Buffers handed to the engine for configuration reads whose answer the
// asker takes from the facade's signal (a copy, on the GUI thread).
//
// The engine copies a read's answer back into the buffer it was given while
// the caller may still be waiting, up to 30 s after the call, so a buffer a
// page or dialog owns would be written after that page is gone. Such a read
// hands the engine a scratch buffer instead: kept process-wide for
// kLifetime from the call, whoever asked and whether or not the asker still
// exists, and never read by the asker. Each new scratch drops the ones older
// than kLifetime. Reads whose record the asker keeps across the answer use a
// request pool of their own instead.
//
// Threads: GUI thread only.
#pragma once

#include <chrono>
#include <vector>

namespace readscratch {

// Longer than the engine writes answers back into a caller's buffer (30 s);
// twice that leaves a wide margin.
constexpr std::chrono::seconds kLifetime{60};

// A buffer of size bytes, every byte fill; null for a size below 1.
char* fresh(int size, char fill = 0);
// A buffer holding a copy of size bytes of record (a request whose words the
// engine reads); null for a null record or a size below 1.
char* copyOf(const void* record, int size);
// Keeps bytes an asker handed to the engine, when it goes before the answer,
// as a scratch made then: the engine's pointer into them stays good.
void keep(std::vector<char> bytes, std::chrono::steady_clock::time_point made);
// Scratch buffers alive now (tests).
int alive();

}  // namespace readscratch
