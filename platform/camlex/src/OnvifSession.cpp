#include "OnvifSession.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "CamlexLog.h"
#include "OnvifReplies.h"
#include "ServiceUrl.h"
#include "camlex/CamlexSdk.h"

namespace camlex {

using tinyxml2::XMLPrinter;

namespace {

const std::string kDeviceActions = "http://www.onvif.org/ver10/device/wsdl/";
const std::string kMediaActions = "http://www.onvif.org/ver10/media/wsdl/";
const std::string kEventActions = "http://www.onvif.org/ver10/events/wsdl/EventPortType/";
const std::string kSubscriptionActions = "http://docs.oasis-open.org/wsn/bw-2/SubscriptionManager/";

// Event subscriptions live an hour on the device and are renewed after half
// of it, so a missed renewal still leaves time for the next one.
constexpr const char* kSubscriptionLifetime = "PT1H";
constexpr std::chrono::minutes kSubscriptionRenewal{30};
// Offsets of the PC's zone from UTC, in minutes (UTC-12 to UTC+14).
constexpr int kMinOffsetMinutes = -14 * 60;
constexpr int kMaxOffsetMinutes = 12 * 60;

bool transient(int error) { return error == CAMLEX_ERR_TIMEOUT || error == CAMLEX_ERR_DEVICE_OFFLINE; }

long long pixels(const MediaProfile& p) { return static_cast<long long>(p.width) * p.height; }

}  // namespace

int OnvifSession::request(const HttpTarget& target, const std::string& action, const SoapBodyWriter& body,
                          SoapReply& reply, bool authenticated, const SoapAddressing* addressing,
                          int timeoutMs) const {
  SoapCredentials credentials{m_user, m_password, std::chrono::seconds(m_clockOffsetSeconds.load())};
  const std::string envelope = buildEnvelope(authenticated ? &credentials : nullptr, body, addressing);
  const HttpResult http = httpPost(target, soapContentType(action), envelope, deadlineIn(timeoutMs));
  int rc = http.error;
  if (rc == 0) rc = reply.parse(http.response.status, http.response.body);
  if (rc == CAMLEX_ERR_PASSWORD && m_authenticated) rc = CAMLEX_ERR_NO_RIGHT;
  if (rc != 0) {
    const std::string name = action.substr(action.rfind('/') + 1);
    qCInfo(lcCamlex) << "OnvifSession::request" << name.c_str() << "to" << targetUrl(target).c_str()
                     << "failed:" << rc << reply.faultText().c_str();
  }
  return rc;
}

int OnvifSession::call(Service service, const std::string& action, const SoapBodyWriter& body,
                       SoapReply& reply) const {
  const std::optional<HttpTarget> where = target(service);
  if (!where) return CAMLEX_ERR_NOT_SUPPORTED;
  return request(*where, action, body, reply, true, nullptr, m_timeoutMs);
}

int OnvifSession::callAddressed(const HttpTarget& where, const std::string& action,
                                const SoapBodyWriter& body, SoapReply& reply) const {
  const SoapAddressing addressing{action, targetUrl(where)};
  return request(where, action, body, reply, true, &addressing, m_timeoutMs);
}

std::optional<HttpTarget> OnvifSession::target(Service service) const {
  switch (service) {
    case Service::Device: return m_device;
    case Service::Media: return m_media;
    case Service::Ptz: return m_ptz;
    case Service::Events: return m_events;
  }
  return std::nullopt;
}

int OnvifSession::readClock(int timeoutMs) {
  SoapReply reply;
  const int rc = request(
      m_device, kDeviceActions + "GetSystemDateAndTime",
      [](XMLPrinter& out) {
        out.OpenElement("tds:GetSystemDateAndTime");
        out.CloseElement();
      },
      reply, false, nullptr, timeoutMs);
  if (rc != 0) return rc;
  std::time_t deviceUtc = 0;
  const int read = readSystemDateAndTime(reply.response(), deviceUtc);
  if (read != 0) return read;
  m_clockOffsetSeconds = static_cast<long long>(deviceUtc) - static_cast<long long>(std::time(nullptr));
  return 0;
}

int OnvifSession::probe(int timeoutMs) { return readClock(timeoutMs); }

int OnvifSession::loadServices() {
  SoapReply reply;
  int rc = request(
      m_device, kDeviceActions + "GetCapabilities",
      [](XMLPrinter& out) {
        out.OpenElement("tds:GetCapabilities");
        writeTextElement(out, "tds:Category", "All");
        out.CloseElement();
      },
      reply, true, nullptr, m_timeoutMs);
  if (rc == 0) return readCapabilities(reply.response(), m_services);
  if (rc != CAMLEX_ERR_NOT_SUPPORTED && rc != CAMLEX_ERR_DEVICE_FAULT) return rc;
  // Devices that dropped GetCapabilities list their services instead.
  rc = request(
      m_device, kDeviceActions + "GetServices",
      [](XMLPrinter& out) {
        out.OpenElement("tds:GetServices");
        writeTextElement(out, "tds:IncludeCapability", "true");
        out.CloseElement();
      },
      reply, true, nullptr, m_timeoutMs);
  if (rc != 0) return rc;
  return readServices(reply.response(), m_services);
}

int OnvifSession::open(const LoginRequest& login) {
  m_device = deviceServiceTarget(login.host, login.port);
  m_user = login.user;
  m_password = login.password;

  // The clock first, without credentials: the token's creation time must be
  // in the device's clock or the device refuses it. A device that will not
  // tell its time is assumed to keep ours.
  int rc = readClock(m_timeoutMs);
  if (transient(rc)) return rc;
  if (rc != 0) m_clockOffsetSeconds = 0;

  SoapReply reply;
  rc = request(
      m_device, kDeviceActions + "GetDeviceInformation",
      [](XMLPrinter& out) {
        out.OpenElement("tds:GetDeviceInformation");
        out.CloseElement();
      },
      reply, true, nullptr, m_timeoutMs);
  if (rc == 0) rc = readDeviceInformation(reply.response(), m_information);
  if (rc != 0) return rc;
  m_authenticated = true;

  if ((rc = loadServices()) != 0) return rc;
  m_media = serviceTarget(m_services.media, m_device);
  m_ptz = serviceTarget(m_services.ptz, m_device);
  m_events = serviceTarget(m_services.events, m_device);

  if (m_media) {
    rc = call(
        Service::Media, kMediaActions + "GetProfiles",
        [](XMLPrinter& out) {
          out.OpenElement("trt:GetProfiles");
          out.CloseElement();
        },
        reply);
    if (rc == 0) rc = readProfiles(reply.response(), m_profiles);
    if (rc != 0) return rc;
  }
  groupChannels();
  return 0;
}

void OnvifSession::groupChannels() {
  m_channels.clear();
  std::vector<std::string> sources;
  for (size_t i = 0; i < m_profiles.size(); ++i) {
    const std::string& source = m_profiles[i].sourceToken;
    auto it = std::find(sources.begin(), sources.end(), source);
    if (it == sources.end()) {
      sources.push_back(source);
      m_channels.emplace_back();
      it = sources.end() - 1;
    }
    m_channels[static_cast<size_t>(it - sources.begin())].push_back(static_cast<int>(i));
  }
  for (auto& channel : m_channels)
    std::stable_sort(channel.begin(), channel.end(), [this](int a, int b) {
      return pixels(m_profiles[size_t(a)]) > pixels(m_profiles[size_t(b)]);
    });
}

bool OnvifSession::hasPtz() const {
  return m_ptz.has_value() &&
         std::any_of(m_profiles.begin(), m_profiles.end(), [](const MediaProfile& p) { return p.hasPtz; });
}

const MediaProfile* OnvifSession::profileFor(int channel, int stream) const {
  if (channel < 0 || channel >= channelCount() || stream < 0) return nullptr;
  const std::vector<int>& list = m_channels[size_t(channel)];
  const size_t index = std::min(static_cast<size_t>(stream), list.size() - 1);
  return &m_profiles[size_t(list[index])];
}

const MediaProfile* OnvifSession::ptzProfile(int channel) const {
  if (channel < 0 || channel >= channelCount() || !m_ptz) return nullptr;
  for (int index : m_channels[size_t(channel)])
    if (m_profiles[size_t(index)].hasPtz) return &m_profiles[size_t(index)];
  return nullptr;
}

int OnvifSession::streamUri(const MediaProfile& profile, std::string& url, std::string& masked) const {
  SoapReply reply;
  int rc = call(
      Service::Media, kMediaActions + "GetStreamUri",
      [&profile](XMLPrinter& out) {
        out.OpenElement("trt:GetStreamUri");
        out.OpenElement("trt:StreamSetup");
        writeTextElement(out, "tt:Stream", "RTP-Unicast");
        out.OpenElement("tt:Transport");
        writeTextElement(out, "tt:Protocol", "RTSP");
        out.CloseElement();
        out.CloseElement();
        writeTextElement(out, "trt:ProfileToken", profile.token);
        out.CloseElement();
      },
      reply);
  std::string announced;
  if (rc == 0) rc = readStreamUri(reply.response(), announced);
  if (rc != 0) return rc;
  const std::optional<StreamAddress> address = streamAddress(announced, m_device.host, m_user, m_password);
  if (!address) return CAMLEX_ERR_BAD_REPLY;
  url = address->url;
  masked = address->masked;
  return 0;
}

int OnvifSession::reboot() const {
  SoapReply reply;
  return call(
      Service::Device, kDeviceActions + "SystemReboot",
      [](XMLPrinter& out) {
        out.OpenElement("tds:SystemReboot");
        out.CloseElement();
      },
      reply);
}

int OnvifSession::setTime(const CamlexTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  std::tm check = tm;
  const std::time_t utc = timegm(&check);
  // Out-of-range fields (31 February, hour 24) are refused, not normalised.
  if (t.year < 1970 || t.year > 2200 || utc == static_cast<std::time_t>(-1) || check.tm_mday != t.day ||
      check.tm_mon != t.month - 1 || check.tm_hour != t.hour || check.tm_min != t.minute ||
      check.tm_sec != t.second || t.offsetMinutes < kMinOffsetMinutes || t.offsetMinutes > kMaxOffsetMinutes)
    return CAMLEX_ERR_PARAM;

  // POSIX zone: "UTC-08:00" is eight hours ahead of UTC, the sign of the offset word.
  const int offset = t.offsetMinutes;
  char zone[32];
  std::snprintf(zone, sizeof(zone), "UTC%c%02d:%02d", offset < 0 ? '-' : '+', std::abs(offset) / 60,
                std::abs(offset) % 60);
  SoapReply reply;
  const int rc = call(
      Service::Device, kDeviceActions + "SetSystemDateAndTime",
      [&](XMLPrinter& out) {
        out.OpenElement("tds:SetSystemDateAndTime");
        writeTextElement(out, "tds:DateTimeType", "Manual");
        writeTextElement(out, "tds:DaylightSavings", "false");
        out.OpenElement("tds:TimeZone");
        writeTextElement(out, "tt:TZ", zone);
        out.CloseElement();
        out.OpenElement("tds:UTCDateTime");
        out.OpenElement("tt:Date");
        writeTextElement(out, "tt:Year", std::to_string(t.year));
        writeTextElement(out, "tt:Month", std::to_string(t.month));
        writeTextElement(out, "tt:Day", std::to_string(t.day));
        out.CloseElement();
        out.OpenElement("tt:Time");
        writeTextElement(out, "tt:Hour", std::to_string(t.hour));
        writeTextElement(out, "tt:Minute", std::to_string(t.minute));
        writeTextElement(out, "tt:Second", std::to_string(t.second));
        out.CloseElement();
        out.CloseElement();
        out.CloseElement();
      },
      reply);
  // The device's clock now runs from the time just set.
  if (rc == 0)
    m_clockOffsetSeconds = static_cast<long long>(utc) - static_cast<long long>(std::time(nullptr));
  return rc;
}

int OnvifSession::subscribeEvents() {
  if (!m_events) return CAMLEX_ERR_NOT_SUPPORTED;
  std::lock_guard lock(m_subscriptionMutex);
  if (m_subscription) return 0;
  SoapReply reply;
  int rc = callAddressed(
      *m_events, kEventActions + "CreatePullPointSubscriptionRequest",
      [](XMLPrinter& out) {
        out.OpenElement("tev:CreatePullPointSubscription");
        writeTextElement(out, "tev:InitialTerminationTime", kSubscriptionLifetime);
        out.CloseElement();
      },
      reply);
  std::string address;
  if (rc == 0) rc = readSubscription(reply.response(), address);
  if (rc != 0) return rc;
  m_subscription = serviceTarget(address, m_device);
  if (!m_subscription) return CAMLEX_ERR_BAD_REPLY;
  m_subscriptionAddress = address;
  m_subscriptionRenewed = std::chrono::steady_clock::now();
  return 0;
}

int OnvifSession::unsubscribeEvents() {
  std::lock_guard lock(m_subscriptionMutex);
  if (!m_subscription) return 0;
  SoapReply reply;
  const int rc = callAddressed(
      *m_subscription, kSubscriptionActions + "UnsubscribeRequest",
      [](XMLPrinter& out) {
        out.OpenElement("wsnt:Unsubscribe");
        out.CloseElement();
      },
      reply);
  // A device that no longer knows the subscription has dropped it already.
  m_subscription.reset();
  return rc == CAMLEX_ERR_DEVICE_FAULT ? 0 : rc;
}

void OnvifSession::renewEventsIfDue() {
  std::lock_guard lock(m_subscriptionMutex);
  if (!m_subscription || std::chrono::steady_clock::now() - m_subscriptionRenewed < kSubscriptionRenewal)
    return;
  SoapReply reply;
  const int rc = callAddressed(
      *m_subscription, kSubscriptionActions + "RenewRequest",
      [](XMLPrinter& out) {
        out.OpenElement("wsnt:Renew");
        writeTextElement(out, "wsnt:TerminationTime", kSubscriptionLifetime);
        out.CloseElement();
      },
      reply);
  if (rc == 0) m_subscriptionRenewed = std::chrono::steady_clock::now();
}

}  // namespace camlex
