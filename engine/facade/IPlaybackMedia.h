// What the playback facade does on the decode channel of a playback window
// (the channel's index is the window's id): local record files are opened,
// played and steered there directly, and a remote playback's picture time
// and snapshots come from there too. The engine's composition root answers
// from the decode-channel pool; tests answer themselves.
//
// Threads: the exports' threads and the facade's worker. fileEnd is called
// on the player's thread; the facade only queues the window there.
#pragma once

#include <cstdint>
#include <functional>

class IPlaybackMedia {
 public:
  // Called with the window id when a local file has played to its end.
  using FileEnd = std::function<void(int window)>;
  // A conversion's progress: done and total bytes.
  using ConvertProgress = std::function<void(int64_t done, int64_t total)>;

  virtual ~IPlaybackMedia() = default;

  virtual bool hasChannel(int window) = 0;
  // Opens a local record file; provider is the vendor that recorded it.
  virtual bool openFile(int window, int32_t provider, const char* path) = 0;
  // Gives the channel the surface and starts playing.
  virtual bool play(int window, void* surface) = 0;
  // Sound off, stop and close the file.
  virtual void stopFile(int window) = 0;
  virtual bool sound(int window, bool on) = 0;
  virtual bool pause(int window, bool pause) = 0;
  virtual bool faster(int window) = 0;
  virtual bool slower(int window) = 0;
  // fraction: 0..1 of the file.
  virtual bool setPosition(int window, float fraction) = 0;
  // Fraction 0..1 of the file played, as the player reports it.
  virtual float position(int window) = 0;
  // Time of the picture shown (seconds since 1970), 0 when unknown.
  virtual int64_t currentTime(int window) = 0;
  virtual bool step(int window, bool forward) = 0;
  virtual bool snapshot(int window, const char* path) = 0;
  virtual bool pictureSize(int window, int* width, int* height) = 0;
  virtual void displayRegion(int window, void* surface, const int values[6], bool enable) = 0;
  // Registers the window's file-end report.
  virtual void watchFileEnd(int window, FileEnd onEnd) = 0;
  // Starts converting a recorded stream file to AVI; false when it did not
  // start. progress runs on the conversion's thread.
  virtual bool convertToAvi(const char* source, const char* target, ConvertProgress progress) = 0;
  // Ends a running conversion and waits for it (the facade's end).
  virtual void cancelConversion() = 0;
};
