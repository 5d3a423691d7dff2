// The configuration type ids: for every id the record that travels, its
// size, how it is read and written (the session operation or the special
// route) and how the record is copied between the caller's buffer and the
// engine. One table; ConfigTypeRequests runs it.
//
// Copy rules of a route:
//   Staged     the route works on a zeroed engine record of the row's size;
//              a read copies min(size word, record size) bytes back to the
//              caller, a write fills the record with that many of the
//              caller's bytes first
//   Cleared    as Staged; a read also zero-fills the caller's bytes past the
//              record size
//   Direct     the route works on the caller's buffer when it holds the
//              record, else on an engine copy of the row's size (the
//              caller's bytes first) that goes back in the same bounds
//   CallerSize the route works on the caller's buffer with the size word as
//              its size (the SDK command blocks whose size the caller names)
// So no route ever reads or writes more of the caller's buffer than the
// size word says.
//
// Threads: constant data; the routes run on the module's thread.
#pragma once

#include <cstdint>

class CDeviceConfigSession;
class ConfigModuleContext;
class FileTransferReports;
struct ProcessMessage;
struct TypeRoute;

namespace configtype {

enum class Copy : uint8_t { Staged, Cleared, Direct, CallerSize };

// What a route works with.
struct TypeCall {
  CDeviceConfigSession& session;
  ConfigModuleContext& module;
  FileTransferReports& transfers;
  const TypeRoute& row;
  int32_t device = 0;
  int32_t channel = 0;
  int32_t type = 0;
  int32_t flag = 0;      // word 7 of a read
  int32_t sizeWord = 0;  // word 6
  uint8_t* record = nullptr;
  uint32_t recordSize = 0;
};

using Route = int32_t (*)(TypeCall&);

// How the answer of a route goes out besides the copy.
enum Report : uint8_t {
  kReportAlways = 0,
  // A started transfer reports through its callback; a failed start here.
  kReportOnFailure = 1,
};

// Network service index of a row that reads and writes one service record.
constexpr int32_t kNoService = -100000;

}  // namespace configtype

struct TypeRoute {
  int32_t first;  // first type id of the row
  int32_t last;   // last type id (the same for most rows)
  uint32_t size;  // record bytes
  configtype::Copy readCopy;
  configtype::Route read;  // null: no read route (result 0, buffer untouched)
  configtype::Copy writeCopy;
  configtype::Route write;  // null: no write route (-25)
  int32_t service = configtype::kNoService;
  uint8_t readReport = configtype::kReportAlways;
  uint8_t writeReport = configtype::kReportAlways;
  // After a read has been copied and reported: the encode record's bit-rate
  // blocks (type 41).
  bool bitRateBlocks = false;
};

namespace configtype {
// The row of a type id, or null when the id has neither route.
const TypeRoute* findRoute(int32_t type);
// Every row, in id order (for tests and for checks of the table itself).
const TypeRoute* rows(int* count);
// Types 52 and 53 are served by requests 265 and 266 only.
constexpr int32_t kBitRateType = 52;
constexpr int32_t kBitRateByFrameType = 53;
constexpr int32_t kEncodeType = 41;
}  // namespace configtype
