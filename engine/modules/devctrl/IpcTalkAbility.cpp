#include "modules/devctrl/IpcTalkAbility.h"

#include <json/value.h>

#include "kelmbase/JsonReader.h"

namespace IpcTalkAbility {

bool channelSupported(std::string_view reply, int channel) {
  if (channel < 0 || channel >= kMaxChannels) return false;
  Json::Value root;
  if (!kelmbase::parseJsonObject(reply, root)) return false;
  const kelmbase::JsonReader r(root);
  const std::string name = r.requireString("Name", kMaxNameBytes);
  r.getString("SessionID", {}, kMaxSessionBytes);
  if (!r.ok() || name.empty()) return false;
  const kelmbase::JsonReader flags = r.requireArray(name.c_str());
  if (!r.ok() || size_t(channel) >= flags.size()) return false;
  const Json::Value& flag = flags.value()[Json::ArrayIndex(channel)];
  return (flag.isBool() && flag.asBool()) || (flag.isInt64() && flag.asInt64() == 1);
}

}  // namespace IpcTalkAbility
