// The record-plan store as the live-view facade asks it in the record-plan
// service: which preview window a device channel of the plan records in.
//
// Called on the delivery thread.
#pragma once

struct RecordPlanSlot {
  int number = 0;  // the channel's plan entry: window number + 1; 0 none
  int stream = 0;  // 1 sub stream when the entry asks for it, else 0 main stream
};

class IRecordPlanSlots {
 public:
  virtual ~IRecordPlanSlots() = default;
  // The channel's plan slot; number 0 when the channel is not in the plan.
  virtual RecordPlanSlot planSlot(int deviceId, int channel) = 0;
};
