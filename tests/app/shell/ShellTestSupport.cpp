/*
 * Gives each shell test its own program on a temporary data root. SetUp points NORVDESK_HOME at
 * that folder and writes the users' settings there, so a test can still change global keys before
 * startProgram builds the program. TearDown takes this down in order, starting with the program.
 * The other helpers work on the same folder or on the process-wide singletons, which is why the
 * page registry and CMainIni are cleared between tests.
 */
#include "ShellTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include "CGlobalLogic.h"
#include "core/pages/PageRegistry.h"
#include "core/settings/CMainIni.h"
#include "core/settings/LoginAccount.h"
#include "kelmconf/IniFile.h"
#include "widgets/messages/FancyMessageBox.h"

namespace shelltest {

namespace {
// How often a waiting modal widget is looked for.
constexpr int kModalPollMs = 5;
}  // namespace

ModalAnswer::ModalAnswer(std::function<void(QWidget*)> act) : m_poll(std::make_unique<QTimer>()) {
  // The timer still fires inside a modal dialog's own event loop, so act can run while the test is
  // blocked in it. The captured this stays valid because the timer is a member and its connection
  // ends with it.
  QObject::connect(m_poll.get(), &QTimer::timeout, m_poll.get(), [this, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal->property("shelltestAnswered").toBool()) return;
    // Marked before act runs, and on the widget itself, so a dialog that stays open after act is
    // answered and counted once.
    modal->setProperty("shelltestAnswered", true);
    ++m_answered;
    act(modal);
  });
  m_poll->start(kModalPollMs);
}

ModalAnswer::~ModalAnswer() = default;

void ShellTest::SetUp() {
  WidgetTest::SetUp();
  ASSERT_TRUE(m_home.isValid());
  qputenv("NORVDESK_HOME", m_home.path().toUtf8());
  CMainIni::reset();
  setCurrentUserName(QStringLiteral("admin"));
  // These users have run the program before: no first-run guide, and no
  // device wizard although they have no devices.
  for (const char* user : {"admin", "operator", "viewer"}) {
    const QString folder = m_home.path() + QStringLiteral("/data/users/") + QLatin1String(user);
    QDir().mkpath(folder);
    IniFile settings(folder + QStringLiteral("/config.ini"));
    settings.setValue(QStringLiteral("NorvRunStatus"), QStringLiteral("FirstRun"), false);
    settings.setValue(QStringLiteral("Monitor"), QStringLiteral("AutoAddDevice"), false);
  }
}

void ShellTest::TearDown() {
  m_program.reset();
  PageRegistry::instance().clear();
  CMainIni::reset();
  qunsetenv("NORVDESK_HOME");
  WidgetTest::TearDown();
}

void ShellTest::setGlobal(const QString& group, const QString& key, const QString& value) {
  IniFile(m_home.path() + QStringLiteral("/config.ini")).setValue(group, key, value);
  CMainIni::reset();
}

QString ShellTest::global(const QString& group, const QString& key) const {
  return IniFile(m_home.path() + QStringLiteral("/config.ini")).value(group, key);
}

NorvProgram& ShellTest::startProgram() {
  NorvProgram::Options options;
  options.crashHandler = false;
  options.singleInstance = false;
  options.resourceFolder = widgettest::programFolder();
  // The new program is built before the assignment destroys an old one, so a test that restarts
  // resets m_program first.
  m_program = std::make_unique<NorvProgram>(options);
  EXPECT_TRUE(m_program->startUp());
  return *m_program;
}

void ShellTest::registerFakePage(int id, const QString& title) {
  PageRegistry::instance().registerPage(id, title, [title] {
    auto* page = new QLabel(title);
    page->setObjectName(QStringLiteral("FakePage%1").arg(title));
    page->setAlignment(Qt::AlignCenter);
    return page;
  });
}

void ShellTest::addUser(const QString& name, const QString& password, int rights) {
  ASSERT_GT(CGlobalLogic::Instance()->addUser(name, password, rights), 0) << name.toStdString();
}

QString ShellTest::toast() { return FancyMessageBox::Instance()->text(); }

QList<QPair<int, QString>> ShellTest::operationRows(const QString& user) const {
  QList<QPair<int, QString>> rows;
  const QString connection = QStringLiteral("shelltest-logs");
  {
    // The handle and the query must be gone before removeDatabase, hence the inner block. A
    // database that fails to open gives an empty list.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(m_home.path() + QStringLiteral("/data/users/") + user + QStringLiteral("/logs.db"));
    if (db.open()) {
      QSqlQuery query(db);
      query.exec(QStringLiteral("SELECT SubLogType, DeviceName FROM operateLogInfo ORDER BY id"));
      while (query.next()) rows.append({query.value(0).toInt(), query.value(1).toString()});
    }
  }
  QSqlDatabase::removeDatabase(connection);
  return rows;
}

void ShellTest::tryLogin(QWidget& dialog, const QString& user, const QString& password,
                         const char* loginButton) {
  child<QLineEdit>(dialog, "UserName")->setText(user);
  child<QLineEdit>(dialog, "Password")->setText(password);
  // The click is handled before mouseClick returns, so a handler that runs a modal dialog blocks
  // here until something closes it, such as a ModalAnswer created earlier.
  QTest::mouseClick(child<QToolButton>(dialog, loginButton), Qt::LeftButton);
}

}  // namespace shelltest
