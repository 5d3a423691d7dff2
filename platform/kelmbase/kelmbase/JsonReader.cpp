/*
 * Turns text into a jsoncpp tree and reads it through checks that record a failure instead of
 * throwing. A read first finds its value with member() or element(), which point to a shared null
 * value when nothing is there. absent() then decides whether that null is a failure, and the type
 * is checked before jsoncpp is asked to convert. Failures go through fail() into the State a
 * reader hands to its nested readers, so a bad value deep in the tree shows in the root's ok().
 */
#include "kelmbase/JsonReader.h"

#include <json/reader.h>

#include <exception>

namespace kelmbase {

namespace {

const Json::Value& nullValue() {
  static const Json::Value v;
  return v;
}

// Static because a nested reader stores only the address of its value; a local one would dangle as
// soon as readNested() returned.
const Json::Value& emptyObject() {
  static const Json::Value v(Json::objectValue);
  return v;
}

const Json::Value& emptyArray() {
  static const Json::Value v(Json::arrayValue);
  return v;
}

// A null key gives an empty name here, since building a std::string from a null pointer is
// undefined.
std::string quoted(const char* key) { return std::string("member \"") + (key ? key : "") + "\""; }

std::string indexed(size_t index) { return "element " + std::to_string(index); }

}  // namespace

bool parseJson(std::string_view text, Json::Value& out, std::string* error) {
  out = Json::Value();
  if (text.empty()) {
    if (error) *error = "empty text";
    return false;
  }
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["stackLimit"] = kJsonMaxDepth;
  // One document per text: "{...} more" is not a document a peer meant.
  builder["failIfExtra"] = true;
  std::string errors;
  try {
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (reader->parse(text.data(), text.data() + text.size(), &out, &errors)) return true;
  } catch (const std::exception& e) {
    // jsoncpp throws when the nesting limit is passed.
    errors = e.what();
  }
  // The parser may have filled part of the tree before it failed or threw, so the partial result
  // is dropped.
  out = Json::Value();
  if (error) *error = errors.empty() ? std::string("not JSON") : errors;
  return false;
}

bool parseJsonObject(std::string_view text, Json::Value& out, std::string* error) {
  if (!parseJson(text, out, error)) return false;
  if (out.isObject()) return true;
  out = Json::Value();
  if (error) *error = "not a JSON object";
  return false;
}

JsonReader::JsonReader(const Json::Value& root) : m_value(&root), m_state(std::make_shared<State>()) {
  // After a bad root the reader stands on an empty object, so later reads find members absent.
  // Their own failures cannot replace this first one.
  if (!root.isObject() && !root.isArray()) {
    fail("the document is not an object or an array");
    m_value = &emptyObject();
  }
}

void JsonReader::fail(const std::string& why) const {
  // An empty error means ok(), so a failure given without a reason gets the text "invalid"; stored
  // as it came, it would be lost.
  if (m_state->error.empty()) m_state->error = why.empty() ? std::string("invalid") : why;
}

bool JsonReader::has(const char* key) const {
  if (!m_value->isObject() || !key) return false;
  const Json::Value* v = m_value->find(key, key + std::char_traits<char>::length(key));
  return v && !v->isNull();
}

size_t JsonReader::size() const {
  return m_value->isObject() || m_value->isArray() ? size_t(m_value->size()) : 0;
}

const Json::Value* JsonReader::member(const char* key) const {
  // Unlike has(), a read from a non-object is a failure even when the member is optional. The
  // check also comes first because jsoncpp's find() refuses values of other types.
  if (!m_value->isObject()) {
    fail(quoted(key) + ": read from a value that is not an object");
    return &nullValue();
  }
  if (!key) return &nullValue();
  const Json::Value* v = m_value->find(key, key + std::char_traits<char>::length(key));
  return v ? v : &nullValue();
}

const Json::Value* JsonReader::element(size_t index) const {
  if (!m_value->isArray()) {
    fail(indexed(index) + ": read from a value that is not an array");
    return &nullValue();
  }
  // Compared at full width before the cast below: ArrayIndex is 32 bits, so index 4294967296 would
  // otherwise wrap to element 0.
  if (index >= m_value->size()) return &nullValue();
  return &(*m_value)[Json::ArrayIndex(index)];
}

bool JsonReader::absent(const Json::Value* v, const std::string& what, Need need) const {
  // A member written as null and one that is not there look the same from here on.
  if (!v->isNull()) return false;
  if (need == Need::Required) fail(what + ": missing");
  return true;
}

int64_t JsonReader::readInt(const Json::Value* v, const std::string& what, Need need, int64_t fallback,
                            int64_t min, int64_t max) const {
  if (absent(v, what, need)) return fallback;
  // isInt64 accepts integral reals in range too (3.0), never 3.5, "3", true or 1e300.
  if (!v->isInt64()) {
    // What is still an unsigned 64-bit integer here lies above the signed range:
    // 9223372036854775808 is "integer too large", while 3.5 and "3" are "not an integer".
    fail(what + (v->isUInt64() ? ": integer too large" : ": not an integer"));
    return fallback;
  }
  const int64_t n = v->asInt64();
  // With a range of 0..1024, 1024 passes and 1025 fails. The fallback itself is never checked
  // against the range, so a caller may pass -1 to recognise an absent value.
  if (n < min || n > max) {
    fail(what + ": " + std::to_string(n) + " outside " + std::to_string(min) + ".." + std::to_string(max));
    return fallback;
  }
  return n;
}

std::string JsonReader::readString(const Json::Value* v, const std::string& what, Need need,
                                   const std::string& fallback, size_t maxBytes) const {
  if (absent(v, what, need)) return fallback;
  if (!v->isString()) {
    fail(what + ": not a text");
    return fallback;
  }
  const char* begin = nullptr;
  const char* end = nullptr;
  // Gives pointers into the stored text, so a zero byte inside it counts towards the length and
  // the limit is checked before anything is copied.
  v->getString(&begin, &end);
  const size_t length = begin ? size_t(end - begin) : 0;
  if (length > maxBytes) {
    fail(what + ": text of " + std::to_string(length) + " bytes, at most " + std::to_string(maxBytes));
    return fallback;
  }
  return std::string(begin ? begin : "", length);
}

JsonReader JsonReader::readNested(const Json::Value* v, const std::string& what, Need need,
                                  bool wantObject) const {
  const Json::Value& empty = wantObject ? emptyObject() : emptyArray();
  // The empty reader shares m_state too, so required reads made through it still reach the root's
  // error.
  if (absent(v, what, need)) return JsonReader(&empty, m_state);
  if (wantObject ? !v->isObject() : !v->isArray()) {
    fail(what + (wantObject ? ": not an object" : ": not an array"));
    return JsonReader(&empty, m_state);
  }
  // The child points into the tree, not at this reader, so a chain such as
  // r.object("a").object("b") outlives its temporary readers as long as the root value lives.
  return JsonReader(v, m_state);
}

// The casts in the 32-bit reads lose nothing: readInt() returns either a number within the 32-bit
// bounds passed in or the fallback, which is 32-bit already.
int32_t JsonReader::getInt(const char* key, int32_t fallback, int32_t min, int32_t max) const {
  return int32_t(readInt(member(key), quoted(key), Need::Optional, fallback, min, max));
}

// Returns 0 on failure even when min is above 0, so the result means nothing until ok() has been
// checked.
int32_t JsonReader::requireInt(const char* key, int32_t min, int32_t max) const {
  return int32_t(readInt(member(key), quoted(key), Need::Required, 0, min, max));
}

// Read as a signed 64-bit number, which holds the whole unsigned 32-bit range: -1 fails the lower
// bound 0 instead of wrapping to 4294967295.
uint32_t JsonReader::getUInt(const char* key, uint32_t fallback, uint32_t max) const {
  return uint32_t(readInt(member(key), quoted(key), Need::Optional, fallback, 0, max));
}

uint32_t JsonReader::requireUInt(const char* key, uint32_t max) const {
  return uint32_t(readInt(member(key), quoted(key), Need::Required, 0, 0, max));
}

int64_t JsonReader::getInt64(const char* key, int64_t fallback, int64_t min, int64_t max) const {
  return readInt(member(key), quoted(key), Need::Optional, fallback, min, max);
}

int64_t JsonReader::requireInt64(const char* key, int64_t min, int64_t max) const {
  return readInt(member(key), quoted(key), Need::Required, 0, min, max);
}

double JsonReader::getDouble(const char* key, double fallback) const {
  const Json::Value* v = member(key);
  if (absent(v, quoted(key), Need::Optional)) return fallback;
  // Integers are accepted as well, so 3 reads as 3.0, but true is not taken for 1.
  if (!v->isNumeric() || v->isBool()) {
    fail(quoted(key) + ": not a number");
    return fallback;
  }
  return v->asDouble();
}

bool JsonReader::getBool(const char* key, bool fallback) const {
  const Json::Value* v = member(key);
  if (absent(v, quoted(key), Need::Optional)) return fallback;
  // Only the JSON literals true and false pass; 1 and "true" are failures.
  if (!v->isBool()) {
    fail(quoted(key) + ": not true or false");
    return fallback;
  }
  return v->asBool();
}

bool JsonReader::requireBool(const char* key) const {
  const Json::Value* v = member(key);
  if (absent(v, quoted(key), Need::Required)) return false;
  if (!v->isBool()) {
    fail(quoted(key) + ": not true or false");
    return false;
  }
  return v->asBool();
}

std::string JsonReader::getString(const char* key, const std::string& fallback, size_t maxBytes) const {
  return readString(member(key), quoted(key), Need::Optional, fallback, maxBytes);
}

std::string JsonReader::requireString(const char* key, size_t maxBytes) const {
  return readString(member(key), quoted(key), Need::Required, {}, maxBytes);
}

JsonReader JsonReader::object(const char* key) const {
  return readNested(member(key), quoted(key), Need::Optional, true);
}

JsonReader JsonReader::requireObject(const char* key) const {
  return readNested(member(key), quoted(key), Need::Required, true);
}

JsonReader JsonReader::array(const char* key) const {
  return readNested(member(key), quoted(key), Need::Optional, false);
}

JsonReader JsonReader::requireArray(const char* key) const {
  return readNested(member(key), quoted(key), Need::Required, false);
}

int32_t JsonReader::intAt(size_t index, int32_t fallback, int32_t min, int32_t max) const {
  return int32_t(readInt(element(index), indexed(index), Need::Optional, fallback, min, max));
}

int64_t JsonReader::int64At(size_t index, int64_t fallback, int64_t min, int64_t max) const {
  return readInt(element(index), indexed(index), Need::Optional, fallback, min, max);
}

std::string JsonReader::stringAt(size_t index, const std::string& fallback, size_t maxBytes) const {
  return readString(element(index), indexed(index), Need::Optional, fallback, maxBytes);
}

// A null element gives an empty reader without a failure, just like an index past the end; a loop
// up to size() notices it only through required reads on the result.
JsonReader JsonReader::objectAt(size_t index) const {
  return readNested(element(index), indexed(index), Need::Optional, true);
}

}  // namespace kelmbase
