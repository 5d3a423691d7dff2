// The shell's in-process tests: the program's start-up on a data root of the
// test's own (the real engine, automatic login switched by the test), fake
// pages registered by id, and the toast's last text.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "WidgetTestSupport.h"
#include "shell/NorvProgram.h"

class QWidget;

namespace shelltest {

// Answers a modal widget with act whenever one shows, for as long as it
// lives (a check that no question comes must not leave a waiting answer to
// the next test).
class ModalAnswer {
 public:
  explicit ModalAnswer(std::function<void(QWidget*)> act);
  ~ModalAnswer();
  int answered() const { return m_answered; }

 private:
  std::unique_ptr<QTimer> m_poll;
  int m_answered = 0;
};

class ShellTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a key of the global config.ini.
  void setGlobal(const QString& group, const QString& key, const QString& value);
  QString global(const QString& group, const QString& key) const;
  // Starts the program up to the engine (no crash handler, no guard).
  NorvProgram& startProgram();
  // Registers a page that is a labelled plain widget.
  void registerFakePage(int id, const QString& title);
  // Adds a local user through the facade; rights: the user's right mask.
  void addUser(const QString& name, const QString& password, int rights);
  // The toast's current text.
  static QString toast();
  // A child by object name (a test failure when there is none).
  template <typename T>
  static T* child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Types a name and password into a shown login dialog and clicks its
  // Login button (named loginButton).
  static void tryLogin(QWidget& dialog, const QString& user, const QString& password,
                       const char* loginButton);
  // Operation log rows (sub-type, user) of the logged-in user's logs.db.
  QList<QPair<int, QString>> operationRows(const QString& user) const;

  QTemporaryDir m_home;
  std::unique_ptr<NorvProgram> m_program;
};

}  // namespace shelltest
