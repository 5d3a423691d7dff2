// Builds SOAP 1.2 request envelopes for the ONVIF services. The body is
// written by the caller through an XMLPrinter (which escapes every text and
// attribute); the envelope declares the prefixes every request uses and, with
// credentials, carries a WS-UsernameToken in a WS-Security header.
#pragma once

#include <tinyxml2.h>

#include <chrono>
#include <functional>
#include <string>

namespace camlex {

namespace ns {
inline constexpr const char* kSoap = "http://www.w3.org/2003/05/soap-envelope";
inline constexpr const char* kDevice = "http://www.onvif.org/ver10/device/wsdl";
inline constexpr const char* kMedia = "http://www.onvif.org/ver10/media/wsdl";
inline constexpr const char* kPtz = "http://www.onvif.org/ver20/ptz/wsdl";
inline constexpr const char* kEvents = "http://www.onvif.org/ver10/events/wsdl";
inline constexpr const char* kDeviceIo = "http://www.onvif.org/ver10/deviceIO/wsdl";
inline constexpr const char* kImaging = "http://www.onvif.org/ver20/imaging/wsdl";
inline constexpr const char* kSchema = "http://www.onvif.org/ver10/schema";
inline constexpr const char* kNotification = "http://docs.oasis-open.org/wsn/b-2";
inline constexpr const char* kAddressing = "http://www.w3.org/2005/08/addressing";
inline constexpr const char* kSecurity =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd";
inline constexpr const char* kUtility =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd";
inline constexpr const char* kPasswordDigest =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#PasswordDigest";
inline constexpr const char* kBase64Binary =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-soap-message-security-1.0#Base64Binary";
}  // namespace ns

struct SoapCredentials {
  std::string user;
  std::string password;
  // Device clock minus ours, so the token's creation time is in the device's clock.
  std::chrono::seconds clockOffset{0};
};

// WS-Addressing header blocks (event subscriptions need them).
struct SoapAddressing {
  std::string action;
  std::string to;
};

using SoapBodyWriter = std::function<void(tinyxml2::XMLPrinter&)>;

// The whole envelope; credentials and addressing are optional (null).
std::string buildEnvelope(const SoapCredentials* credentials, const SoapBodyWriter& body,
                          const SoapAddressing* addressing = nullptr);

// Content-Type of a SOAP 1.2 request with its action.
std::string soapContentType(const std::string& action);

// Small helpers for body writers: <prefix:name>text</prefix:name>.
void writeTextElement(tinyxml2::XMLPrinter& out, const char* name, const std::string& text);

}  // namespace camlex
