// Reading the service's answers (the HTTP body of a 200 answer). Every answer
// is untrusted: it must be one JSON object, each member the documented type;
// texts are cut into their fixed fields. Nothing here throws or logs. Any
// thread; no state.
#pragma once

#include <QByteArray>

#include "skylop/JorixCloudClient.h"

namespace skylop {

class CloudAnswer {
 public:
  // Largest answer bodies read (larger ones are refused before parsing).
  // Account answers carry a code and a short message; 16 KiB leaves ample room.
  static constexpr qint64 kMaxAccountAnswerBytes = 16 * 1024;
  // Update answers carry release notes of up to 69,595 bytes, which JSON's
  // \uXXXX escapes can make six times longer.
  static constexpr qint64 kMaxUpdateAnswerBytes = 512 * 1024;

  // {"code": n, "msg": text}: JORIX_CLOUD_OK for code 1; the code itself for
  // the service failures the interface lists (-21, -22, -40, -41, -42);
  // JORIX_CLOUD_ERR_REFUSED for any other integer; JORIX_CLOUD_ERR_BAD_ANSWER
  // for a body that is not such an object.
  static int account(const QByteArray& body);

  // {"code": 1, "available": bool, "version", "name", "description", "url",
  // "checksum", "notes"}: reply is zeroed, then filled on JORIX_CLOUD_OK. Any
  // other result as for account(), or JORIX_CLOUD_ERR_BAD_ANSWER for a
  // missing or mistyped member, a version or url too long for its field, a
  // url that is not https or a checksum that is not 64 hex digits.
  static int update(const QByteArray& body, JorixUpdateReply& reply);
};

}  // namespace skylop
