// Name resolution for device and registry addresses. A seam so tests can
// resolve names without asking any name server.
#pragma once

#include <QString>
#include <memory>

class IHostResolver {
 public:
  virtual ~IHostResolver() = default;
  // The first IPv4 address of a host name in dotted form, or an empty text
  // when the name does not resolve before the implementation's deadline.
  virtual QString resolveIpv4(const QString& host) = 0;

  // True for a dotted IPv4 address ("192.168.1.10").
  static bool isDottedIpv4(const QString& text);

  // The resolver that device connections created from now on use: the one
  // set here (tests inject a fake), else the system's. Any thread.
  static void setDefault(std::shared_ptr<IHostResolver> resolver);
  static std::shared_ptr<IHostResolver> makeDefault();
};
