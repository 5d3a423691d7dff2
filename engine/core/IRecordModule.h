// The record module: no bus thread of its own, only workers that the data
// centre's start-up load starts and the router stops.
#pragma once

class IRecordModule {
 public:
  virtual ~IRecordModule() = default;
  virtual void startRecordThread() = 0;
  // Sets the stop flag and waits for the workers to end.
  virtual void stopRecordThread() = 0;
};
