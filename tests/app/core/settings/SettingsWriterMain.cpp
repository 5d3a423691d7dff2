// Writes keys of one config.ini, as one of several processes doing so at
// once: `count` keys of its own group through the shared INI class, then its
// own settings through the settings store.
//   norv_settings_writer <application folder> <writer number> <count>
#include <QCoreApplication>
#include <QString>

#include "core/settings/CMainIni.h"
#include "kelmconf/IniFile.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 4) return 2;
  const QString dir = QString::fromLocal8Bit(argv[1]);
  const int writer = std::atoi(argv[2]);
  const int count = std::atoi(argv[3]);
  CMainIni::setAppDir(dir);
  IniFile ini(CMainIni::globalFilePath());
  const QString group = QStringLiteral("Writer%1").arg(writer);
  for (int i = 0; i < count; ++i)
    if (!ini.setValue(group, QStringLiteral("Key%1").arg(i), i)) return 1;
  switch (writer) {
    case 0: CMainIni::setTheme(QStringLiteral("dark")); break;
    case 1: CMainIni::setAutoCaptureTime(90); break;
    default: CMainIni::setLoginInfo(QStringLiteral("operator"), QString(), 0); break;
  }
  return 0;
}
