// Turns one item of a device's operation log (its type keyword and its data
// text) into what the program shows: a category (1 system, 2 configuration,
// 3 storage, 4 alarm events, 5 recording, 6 users, 7 files, 8 other), a
// sub-type within it, a subject and a description.
//
// The description texts that are not the device's own data are fixed words
// the program translates ("TimeChanged", "Abnormal", "SearchAll" ...).
//
// Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>

struct DeviceLogClass {
  int category = 0;
  int subType = 0;
  std::string subject;
  std::string description;
};

class DeviceLogClassifier {
 public:
  // Categories.
  static constexpr int kSystem = 1;
  static constexpr int kConfiguration = 2;
  static constexpr int kStorage = 3;
  static constexpr int kAlarmEvent = 4;
  static constexpr int kRecording = 5;
  static constexpr int kUsers = 6;
  static constexpr int kFiles = 7;
  static constexpr int kOther = 8;
  // Alarm event sub-types: this many per phase (start, stop, latch) plus the alarm's index.
  static constexpr int kAlarmsPerPhase = 15;

  // The data text as the device sends it, without its "%" characters (the
  // program formats descriptions with them).
  static std::string cleanData(std::string_view data);
  // Classifies a cleaned data text by its type keyword.
  static DeviceLogClass classify(std::string_view keyword, std::string_view data);

  // Whether data begins with name: their first min(length of data, length of
  // name) characters agree, so an empty data text begins with any name.
  static bool beginsWith(std::string_view data, std::string_view name);
};
