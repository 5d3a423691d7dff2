/*
 * Builds the probe as XML text, checks the answers to it and picks from each device what a LAN
 * entry can hold. The message id ties the two directions together: the id given to probeMessage
 * must be passed to readProbeMatches, which compares it with RelatesTo. Address and scope lists
 * are cut into bounded items by splitList before they are kept in a DiscoveredDevice. fillLanEntry
 * then takes the network address from the first usable service URL and the descriptive fields from
 * the scopes. Nothing is kept between calls.
 */
#include "DiscoveryReply.h"

#include <arpa/inet.h>
#include <tinyxml2.h>

#include <cctype>
#include <cstring>

#include "RecordText.h"
#include "XmlAccess.h"
#include "camlex/CamlexSdk.h"

namespace camlex {

namespace {

// Bounds both a device's endpoint address and the RelatesTo id of an answer.
constexpr size_t kMaxEndpoint = 256;
constexpr size_t kMaxAddressList = 4096;
// Also bounds one scope and, in scopeValue, the decoded text taken from it.
constexpr size_t kMaxOneAddress = 512;
constexpr size_t kMaxScopeList = 8192;
constexpr const char* kScopePrefix = "onvif://www.onvif.org/";
// One character less than the field, which leaves room for the terminating null.
constexpr size_t kMaxSerialDigits = sizeof(CamlexLanEntry::serial) - 1;

// Splits a whitespace-separated list; false when an item or the count is over its bound.
bool splitList(const std::string& text, size_t maxItems, size_t maxItem, std::vector<std::string>& out) {
  // On false, out may still hold the items split so far, so a caller has to discard it.
  out.clear();
  size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    size_t end = pos;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    // White space at the end of the text leaves end equal to pos; no empty item is added for it.
    if (end > pos) {
      // The count is tested before adding: with maxItems 8 the eighth item is taken and a ninth
      // fails the whole list.
      if (end - pos > maxItem || out.size() == maxItems) return false;
      out.push_back(text.substr(pos, end - pos));
    }
    pos = end;
  }
  return true;
}

bool isIpv4(const std::string& text) {
  in_addr address{};
  return text.size() < 16 && inet_pton(AF_INET, text.c_str(), &address) == 1;
}

// Host and port of "http://host[:port]/path"; false for other forms.
bool httpHostPort(const std::string& url, std::string& host, int& port) {
  const std::string_view prefix = "http://";
  if (url.compare(0, prefix.size(), prefix) != 0) return false;
  const size_t start = prefix.size();
  size_t end = url.find_first_of("/?#", start);
  if (end == std::string::npos) end = url.size();
  const std::string authority = url.substr(start, end - start);
  // User information and bracketed IPv6 addresses contain colons of their own, which the split at
  // the first colon below could not tell from the port's.
  if (authority.find('@') != std::string::npos || authority.find('[') != std::string::npos) return false;
  const size_t colon = authority.find(':');
  // Without a colon the position is npos, and substr then yields the whole authority.
  host = authority.substr(0, colon);
  port = CAMLEX_DEFAULT_HTTP_PORT;
  if (colon != std::string::npos) {
    long long p = 0;
    if (!xml::integerText(authority.substr(colon + 1), 1, 65535, p)) return false;
    port = static_cast<int>(p);
  }
  return !host.empty();
}

// Percent-decoded scope value after "onvif://www.onvif.org/<kind>/"; "" when absent or unusable.
std::string scopeValue(const std::vector<std::string>& scopes, std::string_view kind) {
  for (const std::string& scope : scopes) {
    const std::string prefix = std::string(kScopePrefix) + std::string(kind) + "/";
    // The prefix must match in case, and a scope that ends right after it has no value and is
    // skipped.
    if (scope.size() <= prefix.size() || scope.compare(0, prefix.size(), prefix) != 0) continue;
    std::string value;
    for (size_t i = prefix.size(); i < scope.size(); ++i) {
      // "%20" becomes a space. A '%' without two hex digits after it is kept as an ordinary
      // character, so std::stoi is handed nothing but valid digits.
      if (scope[i] == '%' && i + 2 < scope.size() &&
          std::isxdigit(static_cast<unsigned char>(scope[i + 1])) &&
          std::isxdigit(static_cast<unsigned char>(scope[i + 2]))) {
        value += static_cast<char>(std::stoi(scope.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        value += scope[i];
      }
    }
    // Checked after decoding, so that bytes written as escapes are covered too. A refused value
    // does not end the search: a later scope of the same kind may still supply one.
    if (xml::checkedText(value, kMaxOneAddress)) return value;
  }
  return {};
}

bool isMacText(const std::string& text) {
  if (text.size() != 17) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    // In "00:1a:2b:3c:4d:5e" the separators stand at 2, 5, 8, 11 and 14, the positions with
    // remainder 2. Colons and hyphens may be mixed.
    const bool separator = i % 3 == 2;
    if (separator ? (text[i] != ':' && text[i] != '-') : !std::isxdigit(static_cast<unsigned char>(text[i])))
      return false;
  }
  return true;
}

}  // namespace

std::string probeMessage(const std::string& messageId) {
  // No file and compact mode: the text is collected in memory without indentation. Attributes have
  // to be pushed right after their OpenElement, before any text or child, and each CloseElement
  // ends the innermost open element.
  tinyxml2::XMLPrinter out(nullptr, true);
  out.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
  out.OpenElement("s:Envelope");
  out.PushAttribute("xmlns:s", "http://www.w3.org/2003/05/soap-envelope");
  out.PushAttribute("xmlns:a", "http://schemas.xmlsoap.org/ws/2004/08/addressing");
  out.PushAttribute("xmlns:d", "http://schemas.xmlsoap.org/ws/2005/04/discovery");
  out.PushAttribute("xmlns:dn", "http://www.onvif.org/ver10/network/wsdl");
  out.OpenElement("s:Header");
  out.OpenElement("a:Action");
  out.PushAttribute("s:mustUnderstand", "1");
  out.PushText("http://schemas.xmlsoap.org/ws/2005/04/discovery/Probe");
  out.CloseElement();
  out.OpenElement("a:MessageID");
  out.PushText(messageId.c_str());
  out.CloseElement();
  out.OpenElement("a:ReplyTo");
  out.OpenElement("a:Address");
  out.PushText("http://schemas.xmlsoap.org/ws/2004/08/addressing/role/anonymous");
  out.CloseElement();
  out.CloseElement();
  out.OpenElement("a:To");
  out.PushAttribute("s:mustUnderstand", "1");
  out.PushText("urn:schemas-xmlsoap-org:ws:2005:04:discovery");
  out.CloseElement();
  out.CloseElement();
  out.OpenElement("s:Body");
  out.OpenElement("d:Probe");
  out.OpenElement("d:Types");
  out.PushText("dn:NetworkVideoTransmitter");
  out.CloseElement();
  out.CloseElement();
  out.CloseElement();
  out.CloseElement();
  // CStrSize counts the terminating null, which must not go into the datagram.
  return std::string(out.CStr(), out.CStrSize() > 0 ? out.CStrSize() - 1 : 0);
}

int readProbeMatches(std::string_view datagram, std::string_view messageId,
                     std::vector<DiscoveredDevice>& out) {
  out.clear();
  if (datagram.empty() || datagram.size() > kMaxDatagramBytes) return CAMLEX_ERR_BAD_REPLY;
  tinyxml2::XMLDocument doc;
  if (doc.Parse(datagram.data(), datagram.size()) != tinyxml2::XML_SUCCESS) return CAMLEX_ERR_BAD_REPLY;
  const tinyxml2::XMLElement* envelope = doc.RootElement();
  if (!envelope || xml::localName(envelope->Name()) != "Envelope") return CAMLEX_ERR_BAD_REPLY;
  std::string relatesTo;
  // Answers to another probe can reach the same socket; the id sorts them out before any match is
  // read.
  if (!xml::text(xml::path(envelope, {"Header", "RelatesTo"}), kMaxEndpoint, relatesTo) ||
      relatesTo != messageId)
    return CAMLEX_ERR_BAD_REPLY;
  const tinyxml2::XMLElement* matches = xml::path(envelope, {"Body", "ProbeMatches"});
  if (!matches) return CAMLEX_ERR_BAD_REPLY;
  // Cleared by the first unusable match; the callback then ignores the remaining ones.
  bool ok = true;
  const bool bounded =
      xml::eachChild(matches, "ProbeMatch", kMaxMatchesPerAnswer, [&](const tinyxml2::XMLElement* match) {
        if (!ok) return;
        DiscoveredDevice device;
        std::string addresses, scopes;
        ok = xml::text(xml::path(match, {"EndpointReference", "Address"}), kMaxEndpoint, device.endpoint) &&
             xml::text(xml::child(match, "XAddrs"), kMaxAddressList, addresses) &&
             xml::text(xml::child(match, "Scopes"), kMaxScopeList, scopes) &&
             splitList(addresses, kMaxXAddrs, kMaxOneAddress, device.xaddrs) &&
             splitList(scopes, kMaxScopes, kMaxOneAddress, device.scopes) && !device.endpoint.empty();
        if (ok) out.push_back(std::move(device));
      });
  // One bad match or too many of them rejects the whole answer, so a caller does not see a partial
  // list.
  if (!bounded || !ok) {
    out.clear();
    return CAMLEX_ERR_BAD_REPLY;
  }
  return 0;
}

bool fillLanEntry(const DiscoveredDevice& device, CamlexLanEntry& entry) {
  std::string host, url;
  int port = 0;
  // The first address that passes every test wins. Host names and URLs too long for serviceUrl
  // with its terminating null are passed over in favour of later ones.
  for (const std::string& candidate : device.xaddrs) {
    std::string h;
    int p = 0;
    if (httpHostPort(candidate, h, p) && isIpv4(h) && candidate.size() < sizeof(entry.serviceUrl)) {
      host = h;
      port = p;
      url = candidate;
      break;
    }
  }
  // Leaves entry untouched; it is cleared only once an address has been found.
  if (host.empty()) return false;

  std::memset(&entry, 0, sizeof(entry));
  // The endpoint's identity (a UUID for every device seen so far) stands in
  // for the serial number, which the probe does not carry.
  std::string serial;
  std::string_view endpoint = device.endpoint;
  // The prefix "urn:uuid:" has 9 characters. Hyphens are dropped below, so "urn:uuid:12ab-34cd"
  // gives "12ab34cd", cut at the size of the field.
  if (endpoint.rfind("urn:uuid:", 0) == 0) endpoint.remove_prefix(9);
  for (char c : endpoint)
    if (std::isalnum(static_cast<unsigned char>(c)) && serial.size() < kMaxSerialDigits) serial += c;
  copyText(entry.serial, serial);
  copyText(entry.model, scopeValue(device.scopes, "hardware"));
  entry.vendor = CAMLEX_VENDOR_ONVIF;
  copyText(entry.location, scopeValue(device.scopes, "location"));
  copyText(entry.hostName, scopeValue(device.scopes, "name"));
  copyText(entry.address, host);
  const std::string mac = scopeValue(device.scopes, "MAC");
  // Any other text leaves mac empty, as the memset above made it.
  if (isMacText(mac)) copyText(entry.mac, mac);
  copyText(entry.serviceUrl, url);
  entry.port = port;
  return true;
}

}  // namespace camlex
