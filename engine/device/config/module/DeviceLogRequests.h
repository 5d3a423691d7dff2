// Device log query and export of the configuration module (requests 276 and
// 278, BusCode::QueryDeviceLog and BusCode::ExportDeviceLog).
//
// A query reads the device's operation log a page (at most 128 items) at a
// time through the device connection, turns every item into a Kelm_LogInfo
// (DeviceLogClassifier) and posts it as notification 276 (DeviceLogRecord:
// word 4 the page's entry count, the record inline), one per entry; 277
// (DeviceLogPaging: words 4 and 5)
// tells the program which paging directions are open (earlier, later). The
// pages read so far stay cached, so paging back and forth replays them
// without asking the device again; a new query (for any device) starts over.
// An export reads a whole time range and hands each entry to the caller's
// callback instead, then an end value:
//
//   count of the entry's page  one entry
//   kExportEmpty (-100)        the range holds no entry
//   kExportDone (-200)         every entry was delivered
//   kExportFailed (-300)       a page could not be read, or the device still
//                              had pages after kMaxExportPages: the export
//                              ends early
//
// Request words: 11 device, 5 log type, 12 and 13 begin and end (seconds
// since 1970, local time, the low 32 bits read as unsigned), 6 (276) 0 new
// query, 1 previous page, 2 next page; 9 and 10 (278) handles of the
// callback and its user pointer.
//
// Threads: everything runs on the configuration module's thread, the export
// callback too; the object is owned by the module.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "KelmClient.h"
#include "device/config/module/ConfigRequestHandler.h"
#include "vornet/KestoRecords.h"

class ConfigModuleContext;
class ISocketInterFace;

class DeviceLogRequests final : public ConfigRequestHandler {
 public:
  // Sub-kinds of a query (word 6).
  static constexpr int kNewQuery = 0;
  static constexpr int kPreviousPage = 1;
  static constexpr int kNextPage = 2;
  // A full page; fewer items mean the end of the range.
  static constexpr int kPageItems = KESTO_LOG_PAGE_ITEMS;
  // End values of the export callback.
  static constexpr int kExportEmpty = -100;
  static constexpr int kExportDone = -200;
  static constexpr int kExportFailed = -300;
  // An export reads at most this many pages (65,536 entries, more than a
  // recorder's log holds): a device whose full pages keep coming would hold
  // the module's only thread for ever. A cut export ends as failed.
  static constexpr int kMaxExportPages = 512;
  // Pause after each entry posted to the program (ms), so a page of events
  // does not flood the program's event queue at once.
  static constexpr int kEntryPauseMs = 10;

  explicit DeviceLogRequests(ConfigModuleContext& context);

  // Request 276 or 278: the query's result (1 success, else an engine code;
  // -1 for an unknown, logged-out or unreachable device); 0 for a paging
  // request that had nothing to do. The bus answers with it.
  int handle(const ProcessMessage& request) override;

  // Paging state, for tests and debug lines.
  int cursor() const { return m_cursor; }
  int lastPage() const { return m_lastPage; }
  int pagesFetched() const { return m_pagesFetched; }

 private:
  struct Entry {
    int category = 0;
    int subType = 0;
    std::string subject;
    int64_t seconds = 0;
    std::string description;
  };
  using Page = std::vector<Entry>;

  struct Device {
    int32_t id = 0;
    int32_t login = 0;
    ISocketInterFace* connection = nullptr;
  };

  bool findDevice(int32_t deviceId, Device& out) const;
  // One page of the query into result; the connection's engine code.
  int readPage(const Device& device, const SdkLogCondition& query, SdkLogResult& result) const;

  int newQuery(const ProcessMessage& request);
  int nextPage(const ProcessMessage& request);
  int previousPage(const ProcessMessage& request);
  int exportRange(const ProcessMessage& request);

  // Reads the next page with the stored query, caches it and posts its
  // entries; the read's result. *more: the page was full and the query now
  // points after it.
  int fetchPage(const Device& device, bool firstOfQuery, bool* more);
  void replayPage(int32_t deviceId, int index);
  void postEntry(int32_t deviceId, int count, const Kelm_LogInfo& record);
  void postPaging(int32_t deviceId, int earlier, int later);

  // Moves the query after a full page; false at the end of the range (a
  // short page) or when the device's positions do not move forward.
  static bool advance(SdkLogCondition& query, const SdkLogResult& page);
  static SdkLogCondition buildQuery(const ProcessMessage& request);
  static Entry entryOf(const SdkLogItem& item);
  static void fillRecord(const Entry& entry, int32_t deviceId, Kelm_LogInfo& record);

  ConfigModuleContext& m_context;

  int m_cursor = -1;
  int m_lastPage = -1;
  int m_pagesFetched = -1;
  SdkLogCondition m_query{};
  std::map<int, Page> m_pages;
};
