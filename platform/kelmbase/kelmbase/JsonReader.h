// Checked reading of JSON that comes from outside (devices, clients, files,
// cloud replies). jsoncpp's own accessors throw when a value has another type
// than the caller assumed ({"ret":"x"}, an array where an object belongs, a
// number out of range); an exception on an SDK thread or through a C export
// ends the process. Every read here names the type and range it accepts:
//
//   kelmbase::JsonReader r(reply);              // the root must be an object or array
//   int ret = r.requireInt("ret", INT32_MIN, 0);
//   std::string token = r.getString("token");   // absent: the fallback
//   JsonReader info = r.object("info");         // absent: an empty object
//   int analog = info.getInt("analog", 0, 0, 1024);
//   if (!r.ok()) return protocolError(r.error());
//
// A get... read returns its fallback when the member is absent (or null); a
// require... read fails when it is absent. A member of another type or out of
// range fails either way and gives the fallback. The first failure is kept
// and shared by every reader made from the same root, so one ok() check after
// all reads covers the whole message. Nothing here throws.
//
// A reader refers to the value it was made from (it copies nothing): the root
// value must outlive it and every reader made from it. Readers are cheap to
// copy; a reader and its children are used by one thread at a time.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace kelmbase {

// Largest nesting a parsed document may have; deeper text is refused rather
// than recursed into.
constexpr int kJsonMaxDepth = 64;

// Parses one JSON document. On failure (not JSON, nested too deeply, other
// text after the document) out is null, error (when given) says why, and the
// result is false. White space and zero bytes after the document are allowed
// (fixed text fields end in zeros). Never throws.
bool parseJson(std::string_view text, Json::Value& out, std::string* error = nullptr);
// As parseJson, and the document must be an object.
bool parseJsonObject(std::string_view text, Json::Value& out, std::string* error = nullptr);

class JsonReader {
 public:
  static constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
  static constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
  static constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
  static constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
  static constexpr uint32_t kUIntMax = std::numeric_limits<uint32_t>::max();
  static constexpr size_t kNoLimit = std::numeric_limits<size_t>::max();

  // A reader of a root value, which must be an object or an array; anything
  // else (null included) fails at once.
  explicit JsonReader(const Json::Value& root);

  // The first failure of this document, or true when there was none.
  bool ok() const { return m_state->error.empty(); }
  const std::string& error() const { return m_state->error; }
  // Records a failure of the caller's own checks (the first one is kept).
  void fail(const std::string& why) const;

  bool isObject() const { return m_value->isObject(); }
  bool isArray() const { return m_value->isArray(); }
  // True when the member is there and not null (false for a non-object).
  bool has(const char* key) const;
  // Members of an object or elements of an array; 0 for anything else.
  size_t size() const;

  // Scalar members. Ranges are inclusive.
  int32_t getInt(const char* key, int32_t fallback, int32_t min = kIntMin, int32_t max = kIntMax) const;
  int32_t requireInt(const char* key, int32_t min = kIntMin, int32_t max = kIntMax) const;
  uint32_t getUInt(const char* key, uint32_t fallback, uint32_t max = kUIntMax) const;
  uint32_t requireUInt(const char* key, uint32_t max = kUIntMax) const;
  int64_t getInt64(const char* key, int64_t fallback, int64_t min = kInt64Min, int64_t max = kInt64Max) const;
  int64_t requireInt64(const char* key, int64_t min = kInt64Min, int64_t max = kInt64Max) const;
  double getDouble(const char* key, double fallback) const;
  bool getBool(const char* key, bool fallback) const;
  bool requireBool(const char* key) const;
  // Text members longer than maxBytes fail (UTF-8 bytes, as received).
  std::string getString(const char* key, const std::string& fallback = {}, size_t maxBytes = kNoLimit) const;
  std::string requireString(const char* key, size_t maxBytes = kNoLimit) const;

  // Nested members: an object or an array. Absent with get: a reader of an
  // empty one; another type, or absent with require: a failure and an empty one.
  JsonReader object(const char* key) const;
  JsonReader requireObject(const char* key) const;
  JsonReader array(const char* key) const;
  JsonReader requireArray(const char* key) const;

  // Elements of an array reader (an index past the end counts as absent).
  int32_t intAt(size_t index, int32_t fallback, int32_t min = kIntMin, int32_t max = kIntMax) const;
  int64_t int64At(size_t index, int64_t fallback, int64_t min = kInt64Min, int64_t max = kInt64Max) const;
  std::string stringAt(size_t index, const std::string& fallback = {}, size_t maxBytes = kNoLimit) const;
  JsonReader objectAt(size_t index) const;

  // The value this reader reads (for passing a checked sub-document on whole).
  const Json::Value& value() const { return *m_value; }

 private:
  struct State {
    std::string error;
  };
  enum class Need { Optional, Required };

  JsonReader(const Json::Value* value, std::shared_ptr<State> state)
      : m_value(value), m_state(std::move(state)) {}
  // The member, or null when absent; fails (and gives null) when this is not an object.
  const Json::Value* member(const char* key) const;
  const Json::Value* element(size_t index) const;
  // Converters shared by member and element reads; what names the value in a failure.
  int64_t readInt(const Json::Value* v, const std::string& what, Need need, int64_t fallback, int64_t min,
                  int64_t max) const;
  std::string readString(const Json::Value* v, const std::string& what, Need need,
                         const std::string& fallback, size_t maxBytes) const;
  JsonReader readNested(const Json::Value* v, const std::string& what, Need need, bool wantObject) const;
  bool absent(const Json::Value* v, const std::string& what, Need need) const;

  const Json::Value* m_value;
  std::shared_ptr<State> m_state;
};

}  // namespace kelmbase
