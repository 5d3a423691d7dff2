// What the tour pages and the backup cost the GUI thread at scale.
//
// Group switch: 255 tour groups on the facade over the fake engine, one of
// them with 30 projects; a press on that group's row in the groups page
// replaces the shown cards with its 30 cards (the store walked once, a card
// built per project), followed by the event loop's turn (layout and paint
// included). Baseline, in this same run: 30 plain frames of the card's size
// put into the same kind of flow layout. Goal: one 16 ms frame.
//
// Backup: a user folder with a device store of 1,000 devices and a record
// index of 100,000 rows (SQLite, write-ahead log) and its settings files,
// backed up by the page's copy on a worker while a 16 ms heartbeat runs on
// the GUI thread. Baseline, in this same run: a plain copy of the same files,
// in rounds taken in turn with the backup's (medians compared). Goals: at
// most 1.5 times the plain copy, no beat later than one frame.
//
//   QT_QPA_PLATFORM=offscreen bench_tours [switches] [backup rounds]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchStats.h"
#include "CGlobalLogic.h"
#include "FakeEngine.h"
#include "FakeTourStore.h"
#include "Heartbeat.h"
#include "settings/backup/BackupCopy.h"
#include "settings/tours/CTourConfigWidget.h"
#include "settings/tours/CTourInfoList.h"
#include "widgets/EventLoopChoice.h"
#include "widgets/layouts/FlowLayout.h"

namespace {

using facadetest::fakeEngine;

constexpr int kGroups = 255;
constexpr int kProjects = 30;
constexpr int kDevices = 1000;
constexpr int kIndexRows = 100000;
constexpr double kBackupRatio = 1.5;

void fillDatabase(const QString& path) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
    db.setDatabaseName(path);
    db.open();
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral(
        "CREATE TABLE devices(id INTEGER PRIMARY KEY, name TEXT, address TEXT, channels INT)"));
    q.exec(
        QStringLiteral("CREATE TABLE records(id INTEGER PRIMARY KEY, device INT, channel INT, begin INT, end "
                       "INT, path TEXT)"));
    db.transaction();
    q.prepare(QStringLiteral("INSERT INTO devices(name, address, channels) VALUES(?, ?, 64)"));
    for (int d = 0; d < kDevices; ++d) {
      q.addBindValue(QStringLiteral("device %1").arg(d));
      q.addBindValue(QStringLiteral("127.0.%1.%2").arg(d / 250).arg(d % 250 + 1));
      q.exec();
    }
    q.prepare(QStringLiteral("INSERT INTO records(device, channel, begin, end, path) VALUES(?, ?, ?, ?, ?)"));
    for (int r = 0; r < kIndexRows; ++r) {
      q.addBindValue(r % kDevices);
      q.addBindValue(r % 64);
      q.addBindValue(1700000000 + r * 60);
      q.addBindValue(1700000000 + r * 60 + 59);
      q.addBindValue(QStringLiteral("/srv/records/%1/%2.h264").arg(r % kDevices).arg(r));
      q.exec();
    }
    db.commit();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("fill"));
}

void groupSwitch(int switches) {
  for (int g = 1; g <= kGroups; ++g) facadetest::storeTourGroup(g, QStringLiteral("Tour Task %1").arg(g));
  for (int p = 1; p <= kProjects; ++p)
    facadetest::storeTourProject(p, 2, QStringLiteral("Project %1").arg(p), p % 2 ? 9 : 6);
  CTourInfoList page;
  page.resize(1280, 800);
  page.show();
  QCoreApplication::processEvents();
  QStandardItem* top = page.model()->item(0);
  const QModelIndex busy = top->child(1)->index();   // 30 projects
  const QModelIndex empty = top->child(0)->index();  // none
  std::vector<double> ours;
  for (int i = 0; i < switches; ++i) {
    page.onCurrentChanged(empty);
    QCoreApplication::processEvents();
    ours.push_back(benchsupport::timedTurn([&] { page.onCurrentChanged(busy); }));
  }
  const int shown = int(page.projectList()->cards().size());
  std::vector<double> base;
  QWidget plain;
  plain.resize(1000, 700);
  plain.show();
  for (int i = 0; i < switches; ++i) {
    base.push_back(benchsupport::timedTurn([&] {
      delete plain.layout();
      for (QFrame* f : plain.findChildren<QFrame*>(Qt::FindDirectChildrenOnly)) delete f;
      auto* flow = new FlowLayout(&plain);
      for (int p = 0; p < kProjects; ++p) {
        auto* f = new QFrame(&plain);
        f->setFixedSize(CTourConfigWidget::kCardWidth, CTourConfigWidget::kCardHeight);
        flow->addWidget(f);
        f->show();
      }
    }));
  }
  std::printf("group switch to %d cards (%d shown) among %d groups (%d samples, median / p95 ms):\n",
              kProjects, shown, kGroups, switches);
  benchsupport::report("  median", benchsupport::median(ours), benchsupport::median(base),
                       benchsupport::kFrameMs);
  benchsupport::report("  p95", benchsupport::percentile(ours, 0.95), benchsupport::percentile(base, 0.95),
                       benchsupport::kFrameMs);
}

void backup(int rounds) {
  QTemporaryDir home;
  const QString user = home.filePath(QStringLiteral("data/users/admin"));
  QDir().mkpath(user + QStringLiteral("/maps"));
  fillDatabase(user + QStringLiteral("/client.db"));
  for (const char* name : {"config.ini", "DecoderXml.xml", "maps/floor.png"}) {
    QFile f(user + QLatin1Char('/') + QLatin1String(name));
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(64 * 1024, 'x'));
  }
  const QString plainTarget = home.filePath(QStringLiteral("plain"));
  const QString target = home.filePath(QStringLiteral("backup"));
  QDir().mkpath(target);

  // Rounds of the plain copy and the backup in turn, so that both meet the
  // same load on the shared machine; each backup replaces the one before,
  // as a repeated backup does.
  std::vector<double> base;
  std::vector<double> ours;
  std::vector<double> late;
  BackupCopy::Result result;
  for (int round = 0; round < rounds; ++round) {
    QDir(plainTarget).removeRecursively();
    QDir().mkpath(plainTarget + QStringLiteral("/maps"));
    QElapsedTimer timer;
    timer.start();
    for (const char* name : {"client.db", "client.db-wal", "config.ini", "DecoderXml.xml", "maps/floor.png"})
      QFile::copy(user + QLatin1Char('/') + QLatin1String(name),
                  plainTarget + QLatin1Char('/') + QLatin1String(name));
    base.push_back(benchsupport::ms(timer));

    // The copy's own span, taken on the worker: the heartbeat only looks
    // at the worker once a frame.
    double span = 0;
    timer.restart();
    QThread* worker = QThread::create([&] {
      result = BackupCopy::run(user, target);
      span = benchsupport::ms(timer);
    });
    worker->start();
    const benchsupport::Heartbeat beats =
        benchsupport::heartbeatUntil([&] { return worker->isFinished(); }, 600000, nullptr);
    worker->wait();
    delete worker;
    ours.push_back(span);
    late.insert(late.end(), beats.late.begin(), beats.late.end());
    if (!result.ok()) break;
  }
  std::printf("backup of %d devices and %d index rows (%s, %d files, %d rounds, median):\n", kDevices,
              kIndexRows, result.ok() ? "ok" : "FAILED", result.copied, int(ours.size()));
  benchsupport::report("  whole copy", benchsupport::median(ours), benchsupport::median(base), 1e9,
                       kBackupRatio);
  const double worst = late.empty() ? 0 : *std::max_element(late.begin(), late.end());
  benchsupport::report("  latest GUI beat", worst, 0, benchsupport::kFrameMs);
}

}  // namespace

int main(int argc, char** argv) {
  EventLoopChoice::beforeApplication();  // the program's event loop
  QApplication app(argc, argv);
  const int switches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  std::printf("load average %s\n", qPrintable(benchsupport::loadAverage()));
  fakeEngine().reset();
  FacadeServices services;
  services.engine = facadetest::fakeEngineApi();
  facadetest::addTourStore(services.engine);
  CGlobalLogic::installServices(services);
  CGlobalLogic::Instance();
  groupSwitch(switches);
  backup(argc > 2 ? std::max(1, std::atoi(argv[2])) : 9);
  CGlobalLogic::UnInstance();
  return 0;
}
