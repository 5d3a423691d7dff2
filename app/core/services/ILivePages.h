// What the run-time data needs of the main window and its page factory to
// restore the live layout and start the start-up pages and tour. The shell
// implements it; tests use a recording fake.
// Threads: GUI thread only.
#pragma once

class ILivePages {
 public:
  virtual ~ILivePages() = default;
  // Selects (and creates when needed) the function page with its show flag
  // set; page ids 2-5 are the monitor pages 1-4.
  virtual void showFunctionPage(int pageId) = 0;
  // Sets the window count of a live page; false when that page does not exist.
  virtual bool setLiveWindowCount(int pageId, int windowCount) = 0;
  // Switches the tour of a live page; false when that page does not exist.
  virtual bool toggleTour(int pageId) = 0;
};
