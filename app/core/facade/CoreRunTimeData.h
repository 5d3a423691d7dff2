// The facade's run-time bookkeeping kept in the program's run-time data
// (CGlobalData).
// Threads: GUI thread only, as CGlobalData.
#pragma once

#include "IRunTimeData.h"

class CGlobalData;

class CoreRunTimeData : public IRunTimeData {
 public:
  // data: the run-time data to keep (the process-wide one when null).
  explicit CoreRunTimeData(CGlobalData* data = nullptr);

  void addPlayInfo(int device, int channel, int window, int stream) override;
  bool playInfoByWnd(int window, PlayInfo* out) const override;
  bool playInfoByChannel(int device, int channel, PlayInfo* out) const override;
  void removePlayInfoByWnd(int window) override;
  void removePlayInfoByChannel(int device, int channel) override;
  void addReconnectInfo(int device, int channel, int window, int stream) override;
  bool findReconnectInfo(int device, int channel, int* window, int* stream) const override;
  void removeReconnectInfo(int device, int channel) override;
  bool isResumePreview() const override;
  bool takeResumeInfo(int device, int channel, int* window, int* stream) override;
  bool closeTalk(int device) override;
  QString soundPath() const override;

 private:
  CGlobalData& data() const;
  CGlobalData* m_data;
};
