// The engine's bus records.
//
// ClientEvent is the 576-byte body that the application side builds and that
// the delivery thread receives back; ProcessMessage adds the source and
// destination module ids (584 bytes). Both are plain values copied whole at
// every hop: they own no memory. A word that carried a pointer in the original
// 32-bit design carries a handle of HandleTable instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ModuleId {
constexpr int32_t Router = 0;
constexpr int32_t Monitor = 1;
constexpr int32_t DevControl = 2;
constexpr int32_t Playback = 3;
constexpr int32_t Configure = 4;
constexpr int32_t Unused = 5;
constexpr int32_t Application = 6;
constexpr int32_t Login = 7;
}  // namespace ModuleId

namespace MessageKind {
constexpr int32_t Request = 0;
constexpr int32_t Reply = 1;
constexpr int32_t Notification = 2;
}  // namespace MessageKind

struct ClientEvent {
  static constexpr int kWords = 144;
  static constexpr size_t kPayloadOffset = 60;
  static constexpr size_t kText2Offset = 316;
  static constexpr size_t kPayloadSize = 512;
  static constexpr size_t kTextSize = 256;
  // A long text (a file path) runs from byte 60 to the body's end, over the
  // context word: only a copy sent on to the login module carries a context,
  // and no request with a long text is sent on.
  static constexpr size_t kLongTextSize = kWords * sizeof(int32_t) - kPayloadOffset;

  int32_t w[kWords] = {};

  int32_t& code() { return w[0]; }
  int32_t code() const { return w[0]; }
  int32_t& kind() { return w[1]; }
  int32_t kind() const { return w[1]; }
  int32_t& seqId() { return w[2]; }
  int32_t seqId() const { return w[2]; }
  int32_t& result() { return w[3]; }
  int32_t result() const { return w[3]; }
  int32_t& word(int n) { return w[n]; }
  int32_t word(int n) const { return w[n]; }
  int32_t& deviceId() { return w[11]; }
  int32_t deviceId() const { return w[11]; }
  int32_t& contextId() { return w[143]; }
  int32_t contextId() const { return w[143]; }

  char* payload() { return reinterpret_cast<char*>(w) + kPayloadOffset; }
  const char* payload() const { return reinterpret_cast<const char*>(w) + kPayloadOffset; }
  char* text2() { return reinterpret_cast<char*>(w) + kText2Offset; }
  const char* text2() const { return reinterpret_cast<const char*>(w) + kText2Offset; }

  // Copies a text into the payload (offset 60) or the second text (316); always
  // zero-terminated, cut to 255 bytes.
  void setText1(const char* s) { copyText(payload(), s); }
  void setText2(const char* s) { copyText(text2(), s); }

  void clear() { std::memset(w, 0, sizeof(w)); }

 private:
  static void copyText(char* dst, const char* s) {
    std::memset(dst, 0, kTextSize);
    if (!s) return;
    size_t n = std::strlen(s);
    if (n > kTextSize - 1) n = kTextSize - 1;
    std::memcpy(dst, s, n);
  }
};
static_assert(sizeof(ClientEvent) == 576, "ClientEvent is 576 bytes");
static_assert(offsetof(ClientEvent, w) == 0);

struct ProcessMessage {
  ClientEvent body;
  int32_t source = 0;
  int32_t destination = 0;

  ProcessMessage() = default;
  explicit ProcessMessage(const ClientEvent& e, int32_t src = 0, int32_t dst = 0)
      : body(e), source(src), destination(dst) {}

  int32_t& code() { return body.code(); }
  int32_t code() const { return body.code(); }
  int32_t& kind() { return body.kind(); }
  int32_t kind() const { return body.kind(); }
  int32_t& seqId() { return body.seqId(); }
  int32_t seqId() const { return body.seqId(); }
  int32_t& result() { return body.result(); }
  int32_t result() const { return body.result(); }
  int32_t& word(int n) { return body.word(n); }
  int32_t word(int n) const { return body.word(n); }
};
static_assert(sizeof(ProcessMessage) == 584, "ProcessMessage is 584 bytes");
static_assert(offsetof(ProcessMessage, source) == 576);
static_assert(offsetof(ProcessMessage, destination) == 580);
