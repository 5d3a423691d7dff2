/*
 * Writes a request envelope front to back into a memory printer: namespace prefixes, an optional
 * header, then the caller's body. The printer is a stream, so attributes must follow their
 * OpenElement() directly, before any text or child. Each CloseElement() closes the innermost open
 * element, so the body writer must close exactly what it opens. Each call with credentials makes a
 * new token, so a repeated request needs a newly built envelope to get a new nonce and time.
 */
#include "SoapEnvelope.h"

#include <QUuid>

#include "UsernameToken.h"

namespace camlex {

using tinyxml2::XMLPrinter;

std::string buildEnvelope(const SoapCredentials* credentials, const SoapBodyWriter& body,
                          const SoapAddressing* addressing) {
  // A null file makes the printer collect the text in memory, and compact mode leaves out
  // indentation and line breaks.
  XMLPrinter out(nullptr, true);
  out.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
  out.OpenElement("s:Envelope");
  out.PushAttribute("xmlns:s", ns::kSoap);
  out.PushAttribute("xmlns:tds", ns::kDevice);
  out.PushAttribute("xmlns:trt", ns::kMedia);
  out.PushAttribute("xmlns:tptz", ns::kPtz);
  out.PushAttribute("xmlns:tev", ns::kEvents);
  out.PushAttribute("xmlns:tt", ns::kSchema);
  out.PushAttribute("xmlns:wsnt", ns::kNotification);
  out.PushAttribute("xmlns:wsa", ns::kAddressing);
  // The Header element is left out when there is nothing to put in it.
  if (credentials || addressing) {
    out.OpenElement("s:Header");
    if (addressing) {
      writeTextElement(out, "wsa:Action", addressing->action);
      writeTextElement(out, "wsa:To", addressing->to);
      writeTextElement(out, "wsa:MessageID",
                       "urn:uuid:" + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
    }
    if (credentials) {
      const UsernameToken token = makeUsernameToken(
          credentials->password, std::chrono::system_clock::now() + credentials->clockOffset);
      out.OpenElement("wsse:Security");
      out.PushAttribute("s:mustUnderstand", "1");
      // These prefixes are declared here and not on the envelope, as only the security header uses
      // them.
      out.PushAttribute("xmlns:wsse", ns::kSecurity);
      out.PushAttribute("xmlns:wsu", ns::kUtility);
      out.OpenElement("wsse:UsernameToken");
      writeTextElement(out, "wsse:Username", credentials->user);
      out.OpenElement("wsse:Password");
      out.PushAttribute("Type", ns::kPasswordDigest);
      out.PushText(token.digestBase64.c_str());
      out.CloseElement();
      out.OpenElement("wsse:Nonce");
      out.PushAttribute("EncodingType", ns::kBase64Binary);
      out.PushText(token.nonceBase64.c_str());
      out.CloseElement();
      writeTextElement(out, "wsu:Created", token.created);
      out.CloseElement();  // UsernameToken
      out.CloseElement();  // Security
    }
    out.CloseElement();  // Header
  }
  out.OpenElement("s:Body");
  body(out);
  out.CloseElement();
  out.CloseElement();
  // CStrSize() counts the terminating zero, which must not become part of the request.
  return std::string(out.CStr(), out.CStrSize() > 0 ? out.CStrSize() - 1 : 0);
}

std::string soapContentType(const std::string& action) {
  return "application/soap+xml; charset=utf-8; action=\"" + action + "\"";
}

void writeTextElement(XMLPrinter& out, const char* name, const std::string& text) {
  out.OpenElement(name);
  // PushText() escapes markup, so "a<b" is sent as "a&lt;b". Empty text still gives an opening and
  // a closing tag.
  out.PushText(text.c_str());
  out.CloseElement();
}

}  // namespace camlex
