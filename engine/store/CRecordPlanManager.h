// The logged-in user's plan of scheduled recording, kept in recordplan.db of
// the user's folder and mirrored in memory:
//
//   Devices  one row per slot (at most kMaxSlots): the plan channel (device,
//            its login data, the channel, stream and record settings); a
//            freed slot keeps its row with DeviceID and RecordChannel -1 and
//            is reused, lowest first, before a row is appended
//   Time     one row per plan channel and weekday: six periods of the day
//
// The program edits the plan through the exports; the record-plan service
// (client type 1) reads the memory copy: which devices to log in, which
// window (slot n -> window n - 1) records a channel and with which stream,
// and each channel's week plan. Device passwords are stored encoded with the
// device-password key, as in devices.db.
//
// Record plans are kept for local accounts only: for a cloud account the
// store has no file and every change fails.
//
// One process-wide object (explicit singleton; lease() for engine threads
// that may run during shut-down). openFor() points it at a user's folder.
// Threads: any. The slot map and the week-plan map each have a mutex (never
// both held, never held across a statement); records are handed out as
// copies.
#pragma once

#include <QString>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "KelmRecords.h"
#include "kelmbase/ExplicitSingleton.h"
#include "store/SqliteStore.h"

class CRecordPlanManager : public SqliteStore {
 public:
  using Lease = kelmbase::ExplicitSingleton<CRecordPlanManager>::Lease;
  static constexpr int kMaxSlots = 36;
  static constexpr int kDaysPerWeek = 7;
  // Where a lookup reads: the file or the memory copy.
  static constexpr int kFromFile = 0;
  static constexpr int kFromMemory = 1;

  static CRecordPlanManager* Instance();
  static CRecordPlanManager* current();
  static Lease lease();
  static void UnInstance();

  // Points the store at recordplan.db in the folder (a local account only)
  // and forgets the previous user's plan.
  void openFor(const QString& userDataPath, int accountKind);

  // ---- Plan channels (slots)
  // Loads the slots in use and free (the first kMaxSlots rows). False when
  // the table could not be read.
  bool readAllDevices();
  // Stores a plan channel: into the slot its ID names when that slot exists,
  // else into the lowest free slot, else into a new slot; record.ID is set
  // to the slot. False when nothing was written (also when every slot is in
  // use).
  bool savePlanChannel(Kelm_RecordPlanDevice& record);
  // Frees every slot holding record's ID, DeviceID and RecordChannel; the
  // channel's week plan stays. False when a slot could not be freed.
  bool removePlanChannel(const Kelm_RecordPlanDevice& record);
  // Frees every slot of the device and deletes its week plans.
  bool removePlanChannelsOf(int deviceId);
  // Copies the slots in use, in slot order, at most capacity; the number.
  int allPlanChannels(Kelm_RecordPlanDevice* out, int capacity) const;
  std::vector<Kelm_RecordPlanDevice> planChannels() const;
  bool isPlanDevice(int deviceId, int source);
  // The slot recording the channel, or 0.
  int slotOf(int deviceId, int channel, int source);
  bool isSubStream(int deviceId, int channel) const;

  // ---- Week plans
  // Writes the seven days of the plan, each weekday's row updated in place
  // or inserted, as one unit. False when not written.
  bool saveWeekPlan(const Kelm_RecordPlanTime& plan);
  bool removeWeekPlan(int deviceId, int channel);
  // Loads every week plan; false when none was loaded.
  bool loadWeekPlans();
  // The channel's week plan; false (out unchanged) when it has none. From
  // the file, days without a row keep what out held.
  bool weekPlanOf(Kelm_RecordPlanTime* out, int deviceId, int channel, int source);
  std::vector<Kelm_RecordPlanTime> weekPlans() const;

 private:
  friend class kelmbase::ExplicitSingleton<CRecordPlanManager>;
  using ChannelKey = std::pair<int, int>;
  CRecordPlanManager();
  ~CRecordPlanManager() override = default;

  bool writeSlot(const Kelm_RecordPlanDevice& record);
  bool freeSlotOf(int slot);
  // The lowest free slot in memory, or 0.
  int freeSlot() const;

  mutable std::mutex m_slotMutex;
  std::map<int, Kelm_RecordPlanDevice> m_slots;
  mutable std::mutex m_weekMutex;
  std::map<ChannelKey, Kelm_RecordPlanTime> m_weekPlans;
};
