// Certificates for HTTPS tests, made at test time with Debian's openssl
// command (nothing secret is checked in, nothing expires in the tree): EC
// P-256 keys, valid for 30 days from now.
//
// - ca():        the test CA a test trusts explicitly (never the system's);
// - server():    signed by ca(), for IP 127.0.0.1 and DNS localhost;
// - otherHost(): signed by ca(), but for another host name only;
// - untrusted(): for 127.0.0.1, signed by a second CA that nobody trusts.
//
// Made once per process, on first use (from the main thread), in a temporary
// folder that is removed again; the PEM texts stay in memory.
#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

namespace kelmtest {

struct TlsIdentity {
  QSslCertificate certificate;
  QSslKey key;
};

class TestCertificates {
 public:
  // The certificates; when they could not be made, ok() is false and
  // error() says why (openssl missing, a command failed).
  static const TestCertificates& get();

  bool ok() const { return m_error.isEmpty(); }
  const QString& error() const { return m_error; }
  const QByteArray& caPem() const { return m_caPem; }
  const TlsIdentity& server() const { return m_server; }
  const TlsIdentity& otherHost() const { return m_otherHost; }
  const TlsIdentity& untrusted() const { return m_untrusted; }

 private:
  TestCertificates();
  bool make();

  QString m_error;
  QByteArray m_caPem;
  TlsIdentity m_server;
  TlsIdentity m_otherHost;
  TlsIdentity m_untrusted;
};

}  // namespace kelmtest
