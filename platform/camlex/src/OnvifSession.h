// One logged-in ONVIF device: where its services are, the credentials, the
// device's clock offset (WS-UsernameToken creation times are in the device's
// clock) and its media profiles grouped into channels (one per video source,
// each source's profiles ordered from the largest picture down: stream 0 is
// the main stream, 1 the sub stream ...).
//
// Threads: open() runs once, on the login's thread, before the session is
// shared; afterwards every method may be called from any thread at the same
// time (each SOAP call has its own connection). The password stays in this
// object and is never logged.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "HttpClient.h"
#include "OnvifTypes.h"
#include "SoapEnvelope.h"
#include "SoapReply.h"
#include "camlex/CamlexRecords.h"

namespace camlex {

struct LoginRequest {
  std::string host;
  uint16_t port = 0;
  std::string user;
  std::string password;
};

class OnvifSession {
 public:
  // Calls of one SOAP request; the connect settings' time-out.
  explicit OnvifSession(int requestTimeoutMs) : m_timeoutMs(requestTimeoutMs) {}

  // The login: device clock, credentials (device information), services and
  // media profiles. 0 or a CamlexError.
  int open(const LoginRequest& request);

  const std::string& host() const { return m_device.host; }
  const DeviceInformation& information() const { return m_information; }
  const DeviceServices& services() const { return m_services; }
  const std::vector<MediaProfile>& profiles() const { return m_profiles; }
  int channelCount() const { return static_cast<int>(m_channels.size()); }
  bool hasPtz() const;
  bool hasEvents() const { return m_events.has_value(); }

  // The profile of a channel's stream: the stream-th largest picture of the
  // channel's video source, or its smallest when the source has fewer.
  const MediaProfile* profileFor(int channel, int stream) const;
  // The first profile of the channel that takes PTZ commands.
  const MediaProfile* ptzProfile(int channel) const;

  // The stream address of a profile (GetStreamUri), with credentials.
  int streamUri(const MediaProfile& profile, std::string& url, std::string& masked) const;

  // One authenticated SOAP request to the device's media, PTZ, device or
  // events service; 0 with the answer in reply, or a CamlexError.
  enum class Service { Device, Media, Ptz, Events };
  int call(Service service, const std::string& action, const SoapBodyWriter& body, SoapReply& reply) const;
  // The same to an explicit target with WS-Addressing headers (subscription managers).
  int callAddressed(const HttpTarget& target, const std::string& action, const SoapBodyWriter& body,
                    SoapReply& reply) const;

  // Keep-alive: GetSystemDateAndTime without credentials within the deadline;
  // refreshes the clock offset. 0 or a CamlexError.
  int probe(int timeoutMs);

  int reboot() const;
  int setTime(const CamlexTime& time);
  int subscribeEvents();
  int unsubscribeEvents();
  // Renews the event subscription when it is older than the renewal period.
  void renewEventsIfDue();

 private:
  int request(const HttpTarget& target, const std::string& action, const SoapBodyWriter& body,
              SoapReply& reply, bool authenticated, const SoapAddressing* addressing, int timeoutMs) const;
  int readClock(int timeoutMs);
  int loadServices();
  void groupChannels();
  std::optional<HttpTarget> target(Service service) const;

  int m_timeoutMs;
  HttpTarget m_device;
  std::string m_user;
  std::string m_password;
  std::atomic<long long> m_clockOffsetSeconds{0};
  // True once the credentials were accepted: a later refusal is a missing right.
  bool m_authenticated = false;

  DeviceInformation m_information;
  DeviceServices m_services;
  std::optional<HttpTarget> m_media, m_ptz, m_events;
  std::vector<MediaProfile> m_profiles;
  std::vector<std::vector<int>> m_channels;  // profile indexes per video source

  mutable std::mutex m_subscriptionMutex;
  std::optional<HttpTarget> m_subscription;
  std::string m_subscriptionAddress;
  std::chrono::steady_clock::time_point m_subscriptionRenewed;
};

}  // namespace camlex
