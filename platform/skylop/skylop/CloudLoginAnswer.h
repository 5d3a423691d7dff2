// The service's answer to an account login, read into plain values:
//   {"code": n, "msg": text, "data": [project, ...]}
//   project: {"id", "proName", "parentId", "deviceVOS": [device, ...], "children": [project, ...]}
//   device:  {"id", "uuid", "devName", "devUsername", "devPassword", "projectId"}
// The answer is untrusted. Only "code" is required; a member of the wrong
// type reads as absent, and an element that is not an object is skipped;
// both are named in `problem`, and the rest is read on. Nesting is bounded
// by the JSON reader's depth limit. Nothing here throws or logs. Any thread;
// no state.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <string>
#include <vector>

namespace skylop {

struct CloudLoginDevice {
  int32_t id = 0;
  std::string uuid;
  std::string name;
  std::string userName;
  bool hasPassword = false;
  std::string encryptedPassword;  // as sent: Base64 of the cipher text
  int32_t projectId = 0;
};

struct CloudLoginProject {
  int32_t id = 0;
  // 0 for a project of "data"; a child's own "parentId" otherwise.
  int32_t parentId = 0;
  std::string name;
  std::vector<CloudLoginDevice> devices;
};

struct CloudLoginAnswer {
  // Largest answer read: an account with thousands of devices stays well within.
  static constexpr qint64 kMaxBytes = 8 * 1024 * 1024;

  int32_t code = 0;
  std::string message;                      // "msg": a note for people
  std::vector<CloudLoginProject> projects;  // each before its children
  std::string problem;                      // the first malformed part, or empty

  // False (out cleared) for a body that is not a JSON object with an integer "code".
  static bool read(const QByteArray& body, CloudLoginAnswer& out);
};

}  // namespace skylop
