// The program's event loop: Qt's own, chosen before the application exists,
// unless the environment already names one; the tests run on it as well.
#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <optional>

#include "WidgetTestSupport.h"
#include "widgets/EventLoopChoice.h"

namespace {

using widgettest::WidgetTest;

// QT_NO_GLIB as a case sets it (or unsets it), put back afterwards.
class LoopVariable {
 public:
  explicit LoopVariable(const std::optional<QByteArray>& value)
      : m_had(qEnvironmentVariableIsSet(kName)), m_old(qgetenv(kName)) {
    if (value)
      qputenv(kName, *value);
    else
      qunsetenv(kName);
  }
  ~LoopVariable() {
    if (m_had)
      qputenv(kName, m_old);
    else
      qunsetenv(kName);
  }
  static std::optional<QByteArray> now() {
    return qEnvironmentVariableIsSet(kName) ? std::optional(qgetenv(kName)) : std::nullopt;
  }

 private:
  static constexpr const char* kName = "QT_NO_GLIB";
  bool m_had;
  QByteArray m_old;
};

TEST(EventLoopChoice, TakesQtsLoopUnlessTheEnvironmentNamesOne) {
  const struct {
    std::optional<QByteArray> before, after;
  } cases[] = {
      {std::nullopt, QByteArray("1")},
      {QByteArray("1"), QByteArray("1")},
      // Set but empty: Qt takes GLib's loop, as the user asked.
      {QByteArray(""), QByteArray("")},
      {QByteArray("yes"), QByteArray("yes")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before ? c.before->constData() : "(unset)");
    const LoopVariable variable(c.before);
    EventLoopChoice::beforeApplication();
    EXPECT_EQ(LoopVariable::now(), c.after);
  }
}

TEST_F(WidgetTest, TheTestsRunOnTheProgramsLoop) {
  const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  ASSERT_NE(dispatcher, nullptr);
  EXPECT_TRUE(dispatcher->inherits("QEventDispatcherUNIX")) << dispatcher->metaObject()->className();
}

}  // namespace
