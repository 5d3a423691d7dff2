// The tour runner as the live-view facade drives it: a thread that walks the
// stored tour projects and shows each on one page of 64 preview windows
// through the facade. The facade owns it, starts it for Kelm_Client_StartTour
// and stops it for Kelm_Client_StopTour and at its own end.
//
// Called by the thread of the tour exports and by the facade's destructor.
#pragma once

class ITourRunner {
 public:
  virtual ~ITourRunner() = default;
  // The first preview window of the page the tour shows its projects on
  // (the first argument of Kelm_Client_StartTour).
  virtual void setFirstWindow(int window) = 0;
  // The tour group whose projects are shown; -1 every group.
  virtual void setGroup(int group) = 0;
  // Sets the running flag and starts the runner's thread.
  virtual void startTour() = 0;
  // Clears the running flag and returns once the runner's thread has ended
  // (the runner notices the flag within one project switch).
  virtual void stopTour() = 0;
};
