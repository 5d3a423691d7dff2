/*
 * Waits for probes on one background thread and answers those it accepts once per announced
 * device. start binds the socket before it launches loop, which filters datagrams, copies the
 * device list under the mutex and sends what answer builds. announce and withdraw change that list
 * from other threads, so a change counts from the next accepted probe on. stop raises the flag
 * that loop polls, joins the thread and only then closes the socket, which loop uses without a
 * lock.
 */
#include "DiscoveryResponder.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "SimXml.h"

namespace onvifsim {

namespace {
// Bounds one wait for input, so an idle loop sees m_stop after about 50 ms.
constexpr int kPollMs = 50;
constexpr size_t kMaxDatagram = 64 * 1024;
}  // namespace

DiscoveryResponder::~DiscoveryResponder() { stop(); }

std::string DiscoveryResponder::newEndpoint() {
  std::random_device random;
  char text[64];
  const unsigned a = random(), b = random(), c = random(), d = random();
  // The literal 4 and a mark a random (version 4) UUID and leave 12 random bits in their groups.
  // With b = 0x12345678 the second group is 5678 and the third 4234.
  std::snprintf(text, sizeof(text), "urn:uuid:%08x-%04x-4%03x-a%03x-%04x%08x", a, b & 0xFFFF,
                (b >> 16) & 0xFFF, c & 0xFFF, (c >> 16) & 0xFFFF, d);
  return text;
}

bool DiscoveryResponder::start(const std::string& address, uint16_t port, std::string* error) {
  m_socket = vornet::Socket::udpBound(address, port, error);
  if (!m_socket.valid()) return false;
  // Read back from the socket, because a requested port of 0 lets the system choose one.
  m_port = m_socket.localPort();
  m_thread = std::thread([this] { loop(); });
  return true;
}

void DiscoveryResponder::stop() {
  m_stop = true;
  if (m_thread.joinable()) m_thread.join();
  m_socket.close();
}

void DiscoveryResponder::announce(const DiscoveryAnnouncement& device) {
  std::lock_guard lock(m_mutex);
  m_devices.push_back(device);
}

void DiscoveryResponder::withdraw(const std::string& endpoint) {
  std::lock_guard lock(m_mutex);
  m_devices.erase(std::remove_if(m_devices.begin(), m_devices.end(),
                                 [&](const DiscoveryAnnouncement& d) { return d.endpoint == endpoint; }),
                  m_devices.end());
}

std::string DiscoveryResponder::answer(const DiscoveryAnnouncement& device,
                                       const std::string& relatesTo) const {
  // Compact output in memory, without indentation; PushText escapes markup characters in the
  // values.
  tinyxml2::XMLPrinter out(nullptr, true);
  auto element = [&](const char* name, const std::string& value) {
    out.OpenElement(name);
    out.PushText(value.c_str());
    out.CloseElement();
  };
  out.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
  out.OpenElement("s:Envelope");
  out.PushAttribute("xmlns:s", "http://www.w3.org/2003/05/soap-envelope");
  out.PushAttribute("xmlns:a", "http://schemas.xmlsoap.org/ws/2004/08/addressing");
  out.PushAttribute("xmlns:d", "http://schemas.xmlsoap.org/ws/2005/04/discovery");
  out.PushAttribute("xmlns:dn", "http://www.onvif.org/ver10/network/wsdl");
  out.OpenElement("s:Header");
  element("a:MessageID", newEndpoint());
  element("a:RelatesTo", relatesTo);
  element("a:To", "http://schemas.xmlsoap.org/ws/2004/08/addressing/role/anonymous");
  element("a:Action", "http://schemas.xmlsoap.org/ws/2005/04/discovery/ProbeMatches");
  out.CloseElement();
  out.OpenElement("s:Body");
  out.OpenElement("d:ProbeMatches");
  out.OpenElement("d:ProbeMatch");
  out.OpenElement("a:EndpointReference");
  element("a:Address", device.endpoint);
  out.CloseElement();
  element("d:Types", "dn:NetworkVideoTransmitter");
  std::string scopes;
  // Scopes become one space-separated list: "x" and "y" give "x y", with no leading space.
  for (const std::string& s : device.scopes) scopes += (scopes.empty() ? "" : " ") + s;
  element("d:Scopes", scopes);
  element("d:XAddrs", device.xaddr);
  element("d:MetadataVersion", "1");
  out.CloseElement();
  out.CloseElement();
  out.CloseElement();
  out.CloseElement();
  // CStrSize counts the terminating null, which must not go out in the datagram.
  return std::string(out.CStr(), out.CStrSize() > 0 ? out.CStrSize() - 1 : 0);
}

void DiscoveryResponder::loop() {
  std::vector<char> buffer(kMaxDatagram);
  while (!m_stop.load()) {
    if (m_socket.waitReadable(vornet::deadlineIn(kPollMs)) != vornet::Socket::IoResult::Ok) continue;
    sockaddr_storage from{};
    // Set anew each round, since recvfrom overwrites it with the sender's actual address size.
    socklen_t fromSize = sizeof(from);
    const ssize_t n = recvfrom(m_socket.fd(), buffer.data(), buffer.size(), 0,
                               reinterpret_cast<sockaddr*>(&from), &fromSize);
    if (n <= 0) continue;
    tinyxml2::XMLDocument doc;
    if (doc.Parse(buffer.data(), size_t(n)) != tinyxml2::XML_SUCCESS) continue;
    const tinyxml2::XMLElement* envelope = doc.RootElement();
    const tinyxml2::XMLElement* probe = simxml::child(simxml::child(envelope, "Body"), "Probe");
    const std::string messageId = simxml::text(simxml::child(simxml::child(envelope, "Header"), "MessageID"));
    // Without a MessageID there is nothing for RelatesTo to carry back, so the prober could not
    // match the answer.
    if (!probe || messageId.empty()) continue;
    const std::string types = simxml::text(simxml::child(probe, "Types"));
    // A probe without Types asks for any device. Otherwise the name is searched as a substring, so
    // any namespace prefix before it passes.
    if (!types.empty() && types.find("NetworkVideoTransmitter") == std::string::npos) continue;
    ++m_probes;
    std::vector<DiscoveryAnnouncement> devices;
    {
      // Answers are built and sent from a copy, so announce and withdraw do not wait for the
      // network.
      std::lock_guard lock(m_mutex);
      devices = m_devices;
    }
    for (const DiscoveryAnnouncement& device : devices) {
      const std::string datagram = answer(device, messageId);
      sendto(m_socket.fd(), datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&from),
             fromSize);
    }
  }
}

}  // namespace onvifsim
