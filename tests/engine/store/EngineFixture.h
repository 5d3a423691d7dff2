// A running engine on a fresh data root, with recording fakes for the
// modules, an injected pinger and a recorder of the program's events.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <memory>
#include <string>

#include "EventRecorder.h"
#include "FakeModuleFactory.h"
#include "FakePinger.h"
#include "KelmClient.h"
#include "WaitFor.h"
#include "core/util/Pinger.h"
#include "kelmconf/SecuritySettings.h"
#include "store/CDataCenter.h"

namespace storetest {

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_home.isValid());
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    m_pinger = std::make_shared<kelmtest::FakePinger>();
    setPinger(m_pinger);
    startEngine();
  }

  void TearDown() override {
    stopEngine();
    setPinger(nullptr);
    SecuritySettings::set(SecuritySettingsValues{});
  }

  void startEngine() {
    m_factory = std::make_unique<kelmtest::FakeModuleFactory>();
    m_scoped = std::make_unique<kelmtest::ScopedFactory>(m_factory.get());
    m_events.copyTexts = true;
    Kelm_Client_Init(0, &kelmtest::EventRecorder::callback, &m_events, 0);
  }

  void stopEngine() {
    Kelm_Client_UnInit();
    m_scoped.reset();
    m_factory.reset();
  }

  void restartEngine() {
    stopEngine();
    m_events.clear();
    startEngine();
  }

  size_t countEvents(int category, int event) const {
    size_t n = 0;
    for (const auto& e : m_events.events()) n += (e.category == category && e.event == event) ? 1 : 0;
    return n;
  }

  // Logs a local user in and waits for the load it starts to finish.
  int login(const char* name, const char* password) {
    const int result = Kelm_Client_UserLogin(name, password, 0, 0);
    if (result == 1 && CDataCenter::current()) CDataCenter::current()->waitForLoad(20000);
    return result;
  }

  bool waitForEventCount(int category, int event, size_t count) {
    return kelmtest::waitFor([&] { return countEvents(category, event) >= count; });
  }

  QString home() const { return m_home.path(); }
  QString usersDb() const { return home() + "/data/users/users.db"; }
  QString userFolder(const QString& user) const { return home() + "/data/users/" + user; }

  // Runs one query on a file of the data root through a private connection.
  static QList<QVariantList> query(const QString& file, const QString& sql) {
    QList<QVariantList> rows;
    const QString name = QUuid::createUuid().toString();
    {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
      db.setDatabaseName(file);
      if (db.open()) {
        QSqlQuery q(db);
        if (q.exec(sql)) {
          while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i) row.append(q.value(i));
            rows.append(row);
          }
        }
      }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
  }

  static bool execSql(const QString& file, const QString& sql) {
    const QString name = QUuid::createUuid().toString();
    bool ok = false;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
      db.setDatabaseName(file);
      if (db.open()) ok = QSqlQuery(db).exec(sql);
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
  }

  QTemporaryDir m_home;
  std::shared_ptr<kelmtest::FakePinger> m_pinger;
  std::unique_ptr<kelmtest::FakeModuleFactory> m_factory;
  std::unique_ptr<kelmtest::ScopedFactory> m_scoped;
  kelmtest::EventRecorder m_events;
};

}  // namespace storetest
