// Lookups in the XML requests the simulator receives: elements by local name
// (clients choose their own prefixes) and their texts; and the small pieces
// its answers share.
#pragma once

#include <tinyxml2.h>

#include <string>
#include <string_view>

namespace onvifsim::simxml {

inline std::string_view localName(const char* name) {
  std::string_view n(name ? name : "");
  const size_t colon = n.rfind(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

inline const tinyxml2::XMLElement* child(const tinyxml2::XMLElement* parent, std::string_view name) {
  for (const tinyxml2::XMLElement* e = parent ? parent->FirstChildElement() : nullptr; e;
       e = e->NextSiblingElement())
    if (localName(e->Name()) == name) return e;
  return nullptr;
}

inline std::string text(const tinyxml2::XMLElement* e) { return e && e->GetText() ? e->GetText() : ""; }

// <name>value</name>, the value escaped.
inline void element(tinyxml2::XMLPrinter& out, const char* name, const std::string& value) {
  out.OpenElement(name);
  out.PushText(value.c_str());
  out.CloseElement();
}

// The MediaUri of a stream or snapshot answer: valid for as long as the camera runs.
inline void mediaUri(tinyxml2::XMLPrinter& out, const std::string& uri) {
  out.OpenElement("trt:MediaUri");
  element(out, "tt:Uri", uri);
  element(out, "tt:InvalidAfterConnect", "false");
  element(out, "tt:InvalidAfterReboot", "false");
  element(out, "tt:Timeout", "PT0S");
  out.CloseElement();
}

}  // namespace onvifsim::simxml
