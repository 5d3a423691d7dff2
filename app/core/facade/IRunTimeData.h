// The run-time facts the facade keeps in step with the engine: which channel
// plays in which live window, which previews to reopen when a device comes
// back (after a drop, a reboot, or from the saved layout), and the talk state.
// The application core's run-time data implements it.
// Threads: GUI thread only.
#pragma once

#include <QString>

class IRunTimeData {
 public:
  struct PlayInfo {
    int device = 0;
    int channel = 0;
    int window = 0;
    int stream = 0;
  };

  virtual ~IRunTimeData() = default;

  // Playing live windows.
  virtual void addPlayInfo(int device, int channel, int window, int stream) = 0;
  virtual bool playInfoByWnd(int window, PlayInfo* out) const = 0;
  virtual bool playInfoByChannel(int device, int channel, PlayInfo* out) const = 0;
  virtual void removePlayInfoByWnd(int window) = 0;
  virtual void removePlayInfoByChannel(int device, int channel) = 0;

  // Previews closed because their device dropped or was rebooted.
  virtual void addReconnectInfo(int device, int channel, int window, int stream) = 0;
  virtual bool findReconnectInfo(int device, int channel, int* window, int* stream) const = 0;
  virtual void removeReconnectInfo(int device, int channel) = 0;

  // Previews to resume from the saved layout.
  virtual bool isResumePreview() const = 0;
  virtual bool takeResumeInfo(int device, int channel, int* window, int* stream) = 0;

  // Talk: clears the device's talk-open flag and the talk device and channel;
  // false (nothing changed) when the device has no talk state.
  virtual bool closeTalk(int device) = 0;

  // Folder of the alarm sounds, ending with a separator.
  virtual QString soundPath() const = 0;
};
