// The local users pages on the fake engine with its user store
// (FakeUserStore): the administrator "admin" (id 1) is logged in unless a
// test logs in another account; helpers find a list's cards and a card's
// widgets by object name.
#pragma once

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "FakeUserStore.h"
#include "SettingsPageFixture.h"
#include "settings/users/CUserInfoWidget.h"

namespace settingstest {

class UserPageTest : public SettingsPageTest {
 protected:
  static constexpr int kAdministrator = 0;
  static constexpr int kOrdinary = 1;

  void adjustEngine(EngineApi& api) override { facadetest::addUserStore(api); }

  static Kelm_UserInfo storeUser(int id, const QString& name, int type, int rights = 0xffff,
                                 const QString& password = {}) {
    return facadetest::storeUser(id, name, type, rights, password);
  }
  static void storeAdministrator() { storeUser(1, "admin", kAdministrator, 0xffff); }
  // Types text key by key, characters beyond ASCII too.
  static void type(QWidget* widget, const QString& text) {
    for (const QChar c : text)
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  static QLineEdit* field(CUserInfoWidget& card, const char* name) { return byName<QLineEdit>(card, name); }
  static QToolButton* button(CUserInfoWidget& card, const char* name) {
    return byName<QToolButton>(card, name);
  }
};

}  // namespace settingstest
