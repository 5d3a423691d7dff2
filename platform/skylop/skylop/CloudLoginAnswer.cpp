#include "skylop/CloudLoginAnswer.h"

#include <json/value.h>

#include <string_view>

#include "kelmbase/JsonReader.h"

namespace skylop {
namespace {

using kelmbase::JsonReader;

// The elements of an array member that are objects; the others are a problem of the answer.
template <typename F>
void forEachObject(const JsonReader& parent, const char* key, F&& each) {
  const JsonReader list = parent.array(key);
  for (size_t i = 0; i < list.size(); ++i) {
    const Json::Value& element = list.value()[Json::ArrayIndex(i)];
    if (element.isNull()) continue;
    if (!element.isObject()) {
      list.fail(std::string("an element of \"") + key + "\" is not an object");
      continue;
    }
    each(list.objectAt(i));
  }
}

CloudLoginDevice readDevice(const JsonReader& d) {
  CloudLoginDevice device;
  device.id = d.getInt("id", 0);
  device.uuid = d.getString("uuid");
  device.name = d.getString("devName");
  device.userName = d.getString("devUsername");
  device.hasPassword = d.has("devPassword");
  device.encryptedPassword = d.getString("devPassword");
  device.projectId = d.getInt("projectId", 0);
  return device;
}

void readProject(const JsonReader& p, int32_t parentId, std::vector<CloudLoginProject>& out) {
  CloudLoginProject project;
  project.id = p.getInt("id", 0);
  project.parentId = parentId;
  project.name = p.getString("proName");
  forEachObject(p, "deviceVOS", [&](const JsonReader& d) { project.devices.push_back(readDevice(d)); });
  out.push_back(std::move(project));
  // The depth is bounded by the parser's nesting limit.
  forEachObject(p, "children",
                [&](const JsonReader& child) { readProject(child, child.getInt("parentId", 0), out); });
}

}  // namespace

bool CloudLoginAnswer::read(const QByteArray& body, CloudLoginAnswer& out) {
  out = CloudLoginAnswer{};
  Json::Value root;
  if (body.size() > kMaxBytes ||
      !kelmbase::parseJsonObject(std::string_view(body.constData(), size_t(body.size())), root))
    return false;
  const JsonReader reader(root);
  const int32_t code = reader.requireInt("code");
  if (!reader.ok()) return false;
  out.code = code;
  out.message = reader.getString("msg");
  forEachObject(reader, "data", [&](const JsonReader& project) { readProject(project, 0, out.projects); });
  if (!reader.ok()) out.problem = reader.error();
  return true;
}

}  // namespace skylop
