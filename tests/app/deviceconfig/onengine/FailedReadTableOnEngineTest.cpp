// Every page of the page table that reads a record, tab by tab, on each
// capability profile of the simulated devices (between them every page and
// tab shows), each with its read refused and with its read answered short,
// on the real engine against devicesim: the page holds no record,
// its Apply and OK are disabled, neither its save, its OK, its Apply nor a
// copy to other channels sends anything, and the device's records read back
// as they were. The form is then empty: a page whose last record was
// another device's shows, after a failed read, exactly what a page that
// never loaded a record shows after the same failed read, every value of
// its form emptied; and its next successful read shows the record as a
// read that followed no failure does. A few pages show the locked form
// and "Read again" in both skins.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <functional>
#include <memory>
#include <set>

#include "ConfigOnEngineTest.h"
#include "ConfigPageKeys.h"
#include "ConfigProfiles.h"
#include "WaitFor.h"
#include "binding/ConfigRecordBinder.h"
#include "framework/CConfigPageBase.h"
#include "framework/CConfigTabContainer.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigRouter.h"
#include "panel/CDeviceConfigPanel.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

using namespace configprofiles;
using configtest::pageKey;

// Every read the device could answer: typed, JSON and ability reads.
const char* const kFailEveryRead[] = {"fail %1 -10005 getconfig 100000", "fail %1 -10005 jsonget 100000",
                                      "fail %1 -10005 ability 100000"};
const char* const kShortEveryRead = "short %1 * 1 100000";

std::string line(const char* format, int device) {
  return QString::fromLatin1(format).arg(device).toStdString();
}

QString formName(const QWidget* widget) {
  const QVariant name = widget->property(ConfigRecordBinder::kFormNameProperty);
  return name.isValid() ? name.toString() : widget->objectName();
}

// The buttons that send the page's record.
bool sends(const QAbstractButton* button) {
  static const QRegularExpression names(
      QStringLiteral("^(toolButton|btn|pushButton)(Encode)?(Apply|OK|Ok|Save)$"));
  return names.match(formName(button)).hasMatch();
}

// The values the page's form shows, by widget (class, form name and its
// place among widgets of that name); the widgets the page keeps usable
// without a record (its channel chooser) hold no record's values.
// withClock false leaves out dates and times, which a running clock moves.
using Form = QMap<QString, QString>;
Form shownForm(CConfigPageBase* page, bool withClock = true) {
  Form shown;
  QMap<QString, int> seen;
  for (QWidget* w : page->findChildren<QWidget*>()) {
    if (w->window() != page->window() || !w->isVisibleTo(page) || page->keptUsable(w)) continue;
    const QWidget* parent = w->parentWidget();
    if (!withClock && (qobject_cast<const QDateTimeEdit*>(w) || qobject_cast<const QDateTimeEdit*>(parent)))
      continue;
    QString state;
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      state = edit->text();
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
      state = spin->text();
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      state = QStringLiteral("%1 of %2").arg(combo->currentText()).arg(combo->count());
    } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable()) {
      state = button->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      // The overlay page's picture is a snapshot the camera sends when it comes.
      if (formName(label) == QLatin1String("Video")) continue;
      state = label->text();
    } else if (qobject_cast<QScrollBar*>(w)) {
      continue;
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(w)) {
      state = QString::number(slider->value());
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
      const QAbstractItemModel* model = view->model();
      QStringList cells;
      for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) cells << model->index(r, c).data().toString();
      state = QStringLiteral("%1 rows: %2").arg(model->rowCount()).arg(cells.join(QLatin1Char('|')));
    } else {
      continue;
    }
    const QString name =
        QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), formName(w));
    shown.insert(QStringLiteral("%1 #%2").arg(name).arg(seen[name]++), state);
  }
  return shown;
}

// The widgets both forms show with other values (a widget one form hides
// shows nothing there); empty when they agree.
std::string differences(const Form& expected, const Form& shown) {
  QStringList lines;
  for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
    if (shown.contains(it.key()) && shown.value(it.key()) != it.value())
      lines << QStringLiteral("%1: %2, not %3").arg(it.key(), shown.value(it.key()), it.value());
  return lines.join(QLatin1Char('\n')).toStdString();
}

bool settled(CConfigPageBase* page) {
  DeviceConfigRouter* router = DeviceConfigRouter::current();
  return kelmtest::waitFor([&] {
    return page->isEnabled() && (!router || (!router->readsPending() && !router->bitRatesPending()));
  });
}

class FailedReadTable : public configtest::ConfigOnEngineTest {
 protected:
  static void SetUpTestSuite() { startDeviceList(kDevices); }
  static void TearDownTestSuite() { stopDeviceList(); }

  // A page or tab of the walk: the profile and the page's key, the page's
  // key, the page.
  using Visit = std::function<void(const QString& key, const QString& page, CConfigPageBase& shown,
                                   const std::function<void()>& reopen)>;

  void bindProfile(CDeviceConfigWidget& dialog, const Profile& profile, int device) {
    ASSERT_TRUE(sim().ok("capprofile " + std::to_string(profile.simDevice) + " " + profile.capabilities));
    dialog.onReturnMainPanel();
    dialog.onBindDeviceChannel(device, profile.channel);
    dialog.panel()->onBindDeviceChannel(device, profile.channel);
    ASSERT_TRUE(settled(dialog.panel()));
  }

  // Shows every page and tab the panel offers on the bound profile (and
  // the rows no button offers) that reads a record, and visits it.
  void walk(CDeviceConfigWidget& dialog, const Profile& profile, const Visit& visit) {
    const QString name = QString::fromStdString(profile.name());
    const auto at = [&](CConfigPageBase& page, const QString& key, const std::function<void()>& reopen) {
      visit(name + QLatin1Char(' ') + key, key, page, reopen);
    };
    for (const ConfigPageRow& row : ConfigPageTable::instance().rows()) {
      if (row.functionId < 0) continue;
      if (row.kind != ConfigPageRow::TestOnly && !dialog.panel()->isFunctionShown(row.functionId)) continue;
      const int function = row.functionId;
      dialog.onFunctionSelected(function);
      auto* container = qobject_cast<CConfigTabContainer*>(dialog.page(function));
      if (!container) {
        auto* page = qobject_cast<CConfigPageBase*>(dialog.page(function));
        if (!page || row.kind == ConfigPageRow::Action) continue;
        at(*page, pageKey(function), [&dialog, function] { dialog.onFunctionSelected(function); });
        continue;
      }
      for (int i = 0; i < container->tabCount(); ++i) {
        if (!container->tabShown(i)) continue;
        const auto open = [&dialog, function, i] {
          dialog.onFunctionSelected(function);
          qobject_cast<CConfigTabContainer*>(dialog.page(function))->showTab(i);
        };
        open();
        auto* inner = qobject_cast<CConfigTabContainer*>(container->tab(i));
        if (!inner) {
          auto* page = qobject_cast<CConfigPageBase*>(container->tab(i));
          if (page && container->tabRow(i)->kind != ConfigPageRow::Action)
            at(*page, pageKey(function, {i}), open);
          continue;
        }
        for (int j = 0; j < inner->tabCount(); ++j) {
          if (!inner->tabShown(j)) continue;
          const auto openInner = [open, inner, j] {
            open();
            inner->showTab(j);
          };
          openInner();
          auto* page = qobject_cast<CConfigPageBase*>(inner->tab(j));
          if (page && inner->tabRow(j)->kind != ConfigPageRow::Action)
            at(*page, pageKey(function, {i, j}), openInner);
        }
      }
    }
  }
};

TEST_F(FailedReadTable, NoPageSendsAnythingOrShowsAnEarlierRecordAfterAFailedOrShortRead) {
  registerConfigPages(ConfigPageTable::instance());
  const int devices[] = {
      0, addDevice(kRecorder, QStringLiteral("Recorder")), addDevice(kCamera, QStringLiteral("Camera")),
      addDevice(kHybrid, QStringLiteral("Hybrid")), addDevice(kNoOutputs, QStringLiteral("No Outputs"))};
  for (int d : {kRecorder, kCamera, kHybrid, kNoOutputs}) ASSERT_GT(devices[d], 0) << d;
  // Per page and fault: the form after a failed or short read that followed
  // the page's own record, and after one that followed another device's.
  QMap<QString, Form> afterFailure;
  // Per page or tab, the faults it went through to the end.
  QMap<QString, QSet<QString>> walked;
  {
    CDeviceConfigWidget dialog;
    dialog.show();
    for (const Profile& profile : kProfiles) {
      const int dev = profile.simDevice;
      SCOPED_TRACE(profile.name());
      bindProfile(dialog, profile, devices[dev]);
      const std::string d = std::to_string(dev);
      // A fault on every read of the device; off again once the page shows it.
      const auto inject = [&](bool shortRead) {
        if (shortRead) return this->sim().ok(line(kShortEveryRead, dev));
        for (const char* fault : kFailEveryRead)
          if (!this->sim().ok(line(fault, dev))) return false;
        return true;
      };
      const auto heal = [&] {
        return this->sim().ok("fail " + d + " off") && this->sim().ok("short " + d + " off");
      };
      walk(dialog, profile,
           [&](const QString& key, const QString& walkedKey, CConfigPageBase& page,
               const std::function<void()>& reopen) {
             SCOPED_TRACE(key.toStdString());
             ASSERT_TRUE(settled(&page));
             // A page whose record this profile cannot give is not what this test is about.
             if (!page.holdsRecord()) return;
             // The records the page reads, as the device holds them, and the form of a plain read.
             ASSERT_TRUE(this->sim().clearReceived(dev));
             page.refresh();
             ASSERT_TRUE(settled(&page));
             ASSERT_TRUE(page.holdsRecord());
             const Form loaded = shownForm(&page, false);
             std::map<std::pair<int, int>, std::string> stored;
             const Json::Value reads = this->sim().received(dev)["configReads"];
             for (const Json::Value& read : reads) {
               const int command = read["command"].asInt();
               const int channel = read["channel"].asInt();
               stored[{command, channel}] = this->sim().command(
                   "config " + d + " " + std::to_string(command) + " " + std::to_string(channel));
             }
             for (int shortRead = 0; shortRead < 2; ++shortRead) {
               SCOPED_TRACE(shortRead ? "short" : "failed");
               ASSERT_TRUE(this->sim().clearReceived(dev));
               ASSERT_TRUE(inject(shortRead));
               page.refresh();
               ASSERT_TRUE(settled(&page));
               EXPECT_FALSE(page.holdsRecord());
               for (QAbstractButton* button : page.findChildren<QAbstractButton*>()) {
                 if (sends(button) && button->isVisibleTo(&page) && !page.keptUsable(button)) {
                   EXPECT_FALSE(button->isEnabled()) << formName(button).toStdString();
                 }
               }
               afterFailure[key + (shortRead ? " short" : " failed")] = shownForm(&page, false);
               widgettest::saveScreenshot(dialog, QStringLiteral("_%1_%2")
                                                      .arg(key, shortRead ? "short" : "failed")
                                                      .replace(QLatin1Char(' '), QLatin1Char('_')));
               // Every way a save is asked for; OK last, it leaves the page.
               page.onSaveConfig();
               EXPECT_FALSE(page.copyToChannels({0, 1}));
               if (page.metaObject()->indexOfMethod("onApply()") >= 0)
                 QMetaObject::invokeMethod(&page, "onApply");
               // OK leads back to the panel, which reads its capabilities: not failing.
               ASSERT_TRUE(heal());
               if (page.metaObject()->indexOfMethod("onOK()") >= 0) QMetaObject::invokeMethod(&page, "onOK");
               const Json::Value received = this->sim().received(dev);
               EXPECT_EQ(received["configWrites"].size(), 0u) << received["configWrites"].toStyledString();
               EXPECT_EQ(received["jsonWrites"].size(), 0u) << received["jsonWrites"].toStyledString();
               for (const auto& [read, bytes] : stored)
                 EXPECT_EQ(this->sim().command("config " + d + " " + std::to_string(read.first) + " " +
                                               std::to_string(read.second)),
                           bytes)
                     << "command " << read.first << " channel " << read.second;
               // Read again, the page shows what a read without a failure before it showed.
               // A page whose OK refused its empty form is still shown: read again all the same.
               reopen();
               ASSERT_TRUE(settled(&page));
               page.refresh();
               ASSERT_TRUE(settled(&page));
               ASSERT_TRUE(page.holdsRecord()) << FancyMessageBox::Instance()->text().toStdString();
               // Answers that follow the record (an encode record's qualified rates) come in later.
               kelmtest::waitFor([&] { return differences(loaded, shownForm(&page, false)).empty(); });
               EXPECT_EQ(differences(loaded, shownForm(&page, false)), "");
               walked[walkedKey].insert(QLatin1String(shortRead ? "short" : "failed"));
             }
           });
    }
    // The same walk once more, every read failing from the start: each page
    // first held the last profile's device's record.
    for (const Profile& profile : kProfiles) {
      const int dev = profile.simDevice;
      SCOPED_TRACE(profile.name() + " after another device");
      bindProfile(dialog, profile, devices[dev]);
      for (const char* fault : kFailEveryRead) ASSERT_TRUE(this->sim().ok(line(fault, dev)));
      walk(dialog, profile,
           [&](const QString& key, const QString&, CConfigPageBase& page, const std::function<void()>&) {
             ASSERT_TRUE(settled(&page));
             if (!page.holdsRecord()) afterFailure[key + " after another device"] = shownForm(&page, false);
           });
      ASSERT_TRUE(this->sim().ok("fail " + std::to_string(dev) + " off"));
    }
    // Every page and tab that reads a record, with both faults, on one
    // binding or another.
    const QMap<QString, ConfigPageRow::Kind> pages = configtest::everyPageAndTab(dialog);
    QStringList missing;
    for (auto it = pages.constBegin(); it != pages.constEnd(); ++it)
      if (it.value() != ConfigPageRow::Action && walked.value(it.key()).size() != 2) missing << it.key();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1String(", ")).toStdString();
  }

  // A dialog of its own, whose pages never loaded a record: each page's
  // first read fails, and its form must be the one the first dialog showed.
  CDeviceConfigWidget fresh;
  fresh.show();
  int compared = 0;
  for (const Profile& profile : kProfiles) {
    const int dev = profile.simDevice;
    SCOPED_TRACE(profile.name());
    bindProfile(fresh, profile, devices[dev]);
    for (const char* fault : kFailEveryRead) ASSERT_TRUE(this->sim().ok(line(fault, dev)));
    walk(fresh, profile,
         [&](const QString& key, const QString&, CConfigPageBase& page, const std::function<void()>&) {
           SCOPED_TRACE(key.toStdString());
           ASSERT_TRUE(settled(&page));
           const Form never = shownForm(&page, false);
           for (const char* after : {" failed", " short", " after another device"}) {
             if (!afterFailure.contains(key + after)) continue;
             SCOPED_TRACE(after);
             EXPECT_EQ(differences(never, afterFailure.value(key + after)), "");
             ++compared;
           }
         });
    ASSERT_TRUE(this->sim().ok("fail " + std::to_string(dev) + " off"));
  }
  EXPECT_GT(compared, 0);
}

// A failed read as the operator sees it in either skin: the form greyed,
// Apply and OK with it, "Read again" beside them.
TEST_F(FailedReadTable, TheLockedFormAndReadAgainInBothSkins) {
  registerConfigPages(ConfigPageTable::instance());
  const int devices[] = {0, addDevice(kRecorder, QStringLiteral("Recorder")), 0,
                         addDevice(kHybrid, QStringLiteral("Hybrid"))};
  ASSERT_GT(devices[kRecorder], 0);
  ASSERT_GT(devices[kHybrid], 0);
  struct Case {
    Profile profile;
    int function;
  };
  const Case cases[] = {{{kRecorder, "recorder", 0}, ConfigFunctionId::OutputMode},
                        {{kRecorder, "recorder", 0}, ConfigFunctionId::VideoLoss},
                        {{kRecorder, "recorder", -1}, ConfigFunctionId::SystemConfig},
                        {{kHybrid, "recorder", -1}, ConfigFunctionId::DigitalChannel}};
  for (const char* skin : {"default", "dark"}) {
    SCOPED_TRACE(skin);
    useSkin(QLatin1String(skin));
    CDeviceConfigWidget dialog;
    dialog.show();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.function);
      const int dev = c.profile.simDevice;
      bindProfile(dialog, c.profile, devices[dev]);
      for (const char* fault : kFailEveryRead) ASSERT_TRUE(this->sim().ok(line(fault, dev)));
      dialog.onFunctionSelected(c.function);
      auto* page = qobject_cast<CConfigPageBase*>(dialog.page(c.function));
      ASSERT_TRUE(page);
      ASSERT_TRUE(settled(page));
      EXPECT_FALSE(page->holdsRecord());
      const QWidget* again = ConfigRecordBinder::findNamed(page, "toolButtonReadAgain");
      ASSERT_TRUE(again);
      EXPECT_TRUE(again->isVisible() && again->isEnabled());
      for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
        if (sends(button) && button->isVisibleTo(page)) {
          EXPECT_FALSE(button->isEnabled()) << formName(button).toStdString();
        }
      widgettest::saveScreenshot(dialog, QStringLiteral("_%1_%2").arg(QLatin1String(skin)).arg(c.function));
      ASSERT_TRUE(this->sim().ok("fail " + std::to_string(dev) + " off"));
    }
  }
}

}  // namespace
