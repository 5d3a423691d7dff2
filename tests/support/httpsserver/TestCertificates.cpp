/*
 * Makes two CAs and three server certificates with the openssl command and loads them into memory.
 * The first get() constructs the single TestCertificates, whose constructor runs make(). That
 * writes the configuration to a temporary folder and lets a Maker run the commands there, CAs
 * first because the server certificates are signed with their keys. Maker keeps the first error
 * and starts no further command after it; make() copies that error to m_error, which ok() and
 * error() report.
 */
#include "TestCertificates.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "TestApplication.h"

namespace kelmtest {
namespace {

// One openssl run takes milliseconds; this bounds a machine under heavy load.
constexpr int kCommandTimeoutMs = 30000;
// Validity from now: long enough for any test run, short enough to mean nothing.
constexpr const char* kValidDays = "30";

// Extensions of the two kinds of certificate (the distinguished names come
// from -subj).
constexpr const char* kOpensslConfig = R"(
[req]
distinguished_name = dn
prompt = no
[dn]
CN = unused
[ca_ext]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[server_ext]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1, DNS:localhost
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
[other_host_ext]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = DNS:elsewhere.invalid
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
)";

// Runs openssl on files in one folder. A certificate's base name stands for its files: "server"
// means server.key, server.csr and server.pem.
class Maker {
 public:
  explicit Maker(const QString& dir) : m_dir(dir) {}

  QString error() const { return m_error; }
  QString path(const QString& name) const { return QDir(m_dir).filePath(name); }

  bool run(const QStringList& arguments) {
    if (!m_error.isEmpty()) return false;
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
      return fail(QStringLiteral("the openssl command is not installed (scripts/install-deps.sh)"));
    QProcess p;
    // openssl reports its errors on stderr; merged into stdout, they end up in the failure message
    // built from readAll().
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(openssl, arguments);
    if (!p.waitForFinished(kCommandTimeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
      return fail(QStringLiteral("openssl %1 failed: %2")
                      .arg(arguments.join(u' '), QString::fromLocal8Bit(p.readAll())));
    return true;
  }

  bool makeCa(const QString& name, const QString& commonName) {
    // The option -nodes leaves the key without a passphrase, so neither the signing command nor
    // QSslKey has to supply one.
    return run({"req", "-x509", "-config", path("openssl.cnf"), "-extensions", "ca_ext", "-newkey", "ec",
                "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", path(name + ".key"), "-out",
                path(name + ".pem"), "-days", kValidDays, "-subj", "/CN=" + commonName});
  }

  // Takes two commands: the first makes a key and a request, the second has the CA sign it. The
  // extensions are given to the second, since signing decides what the certificate carries.
  bool makeServer(const QString& name, const QString& ca, const QString& extensions, int serial) {
    return run({"req", "-new", "-config", path("openssl.cnf"), "-newkey", "ec", "-pkeyopt",
                "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", path(name + ".key"), "-out",
                path(name + ".csr"), "-subj", "/CN=Kelm test server"}) &&
           run({"x509", "-req", "-in", path(name + ".csr"), "-CA", path(ca + ".pem"), "-CAkey",
                path(ca + ".key"), "-set_serial", QString::number(serial), "-days", kValidDays, "-extfile",
                path("openssl.cnf"), "-extensions", extensions, "-out", path(name + ".pem")});
  }

  QByteArray read(const QString& name) {
    QFile f(path(name));
    if (!f.open(QIODevice::ReadOnly)) {
      fail(QStringLiteral("cannot read %1").arg(name));
      return {};
    }
    return f.readAll();
  }

  bool identity(const QString& name, TlsIdentity& out) {
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(read(name + ".pem"), QSsl::Pem);
    // QSslKey has to be told the algorithm; Ec matches the "-newkey ec" of the commands above.
    out.key = QSslKey(read(name + ".key"), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
    if (certificates.isEmpty() || certificates.first().isNull() || out.key.isNull())
      return fail(QStringLiteral("%1: certificate or key not readable by Qt").arg(name));
    out.certificate = certificates.first();
    return true;
  }

  // Keeps the first reason, which is the cause of later ones. If server.pem cannot be opened,
  // identity() also finds no certificate and calls this again, but the message stays "cannot read
  // server.pem".
  bool fail(const QString& why) {
    if (m_error.isEmpty()) m_error = why;
    return false;
  }

 private:
  QString m_dir;
  QString m_error;
};

}  // namespace

// A failed attempt is not repeated: later callers get the same object with the same error.
const TestCertificates& TestCertificates::get() {
  static const TestCertificates certificates;
  return certificates;
}

TestCertificates::TestCertificates() { make(); }

bool TestCertificates::make() {
  ensureCoreApplication();
  QTemporaryDir dir;
  if (!dir.isValid()) {
    m_error = QStringLiteral("no temporary folder");
    return false;
  }
  Maker m(dir.path());
  QFile config(m.path(QStringLiteral("openssl.cnf")));
  if (!config.open(QIODevice::WriteOnly) || config.write(kOpensslConfig) < 0) {
    m_error = QStringLiteral("cannot write the openssl configuration");
    return false;
  }
  // The text may still be in QFile's buffer; closing writes it out before openssl reads the file.
  config.close();

  // The chain stops at the first failure. The untrusted certificate has the same extensions as the
  // server one, so its host names match and a client can object only to its issuer.
  const bool made =
      m.makeCa(QStringLiteral("ca"), QStringLiteral("Kelm Test CA")) &&
      m.makeCa(QStringLiteral("stranger"), QStringLiteral("Kelm Untrusted CA")) &&
      m.makeServer(QStringLiteral("server"), QStringLiteral("ca"), QStringLiteral("server_ext"), 1) &&
      m.makeServer(QStringLiteral("other"), QStringLiteral("ca"), QStringLiteral("other_host_ext"), 2) &&
      m.makeServer(QStringLiteral("untrusted"), QStringLiteral("stranger"), QStringLiteral("server_ext"), 3);
  // All files are read while dir exists, because its destructor removes the folder on return. The
  // identity() results are not checked here; Maker has recorded any failure.
  if (made) {
    m_caPem = m.read(QStringLiteral("ca.pem"));
    m.identity(QStringLiteral("server"), m_server);
    m.identity(QStringLiteral("other"), m_otherHost);
    m.identity(QStringLiteral("untrusted"), m_untrusted);
  }
  m_error = m.error();
  return m_error.isEmpty();
}

}  // namespace kelmtest
