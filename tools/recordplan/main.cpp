// norvdesk-recordplan: records the record plan while the program is closed.
//   norvdesk-recordplan <user name>   (the password: one line on standard input)
// The password never comes through the arguments or the environment, which
// other local users can read. One instance per data root.
#include <unistd.h>

#include <QCoreApplication>
#include <QLockFile>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "KelmClient.h"
#include "RecordPlanService.h"
#include "kelmconf/KelmPaths.h"
#include "kelmconf/RunStatusFile.h"

namespace {
RecordPlanService* s_service = nullptr;

void onTerminate(int) {
  if (s_service) s_service->requestStop();
}

// One line of standard input without its line end; the rest is not read.
QString readPassword() {
  char line[256] = {};
  if (!std::fgets(line, sizeof line, stdin)) return QString();
  line[std::strcspn(line, "\r\n")] = '\0';
  const QString password = QString::fromLocal8Bit(line);
  std::memset(line, 0, sizeof line);
  return password;
}

int engineEvent(int, int, int, int, int, intptr_t, intptr_t, int, void*) { return 0; }
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2 || std::strlen(argv[1]) == 0) {
    std::fprintf(stderr, "usage: norvdesk-recordplan <user name>  (password on standard input)\n");
    return 64;
  }
  const QString user = QString::fromLocal8Bit(argv[1]);
  const QString password = readPassword();
  // Outlive the program that started us: a session of our own.
  setsid();

  const QString root = KelmPaths::appDir();
  QLockFile instance(root + QStringLiteral("/norvdesk-recordplan.lock"));
  instance.setStaleLockTime(0);
  if (!instance.tryLock(0)) {
    std::fprintf(stderr, "norvdesk-recordplan: already running for %s\n", qPrintable(root));
    return 3;
  }

  RunStatusFile status(root);
  RecordPlanService::Engine engine;
  engine.init = [](int type) { return Kelm_Client_Init(0, &engineEvent, nullptr, type); };
  engine.login = [](const QByteArray& name, const QByteArray& secret) {
    return Kelm_Client_UserLogin(name.constData(), secret.constData(), 0, 0);
  };
  engine.hasRight = [](int bit) { return Kelm_Client_GetUserPower(bit); };
  engine.uninit = [] { Kelm_Client_UnInit(); };
  RecordPlanService service(engine, status);
  s_service = &service;
  struct sigaction action {};
  action.sa_handler = &onTerminate;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  const int result = service.run(user, password);
  s_service = nullptr;
  return result;
}
