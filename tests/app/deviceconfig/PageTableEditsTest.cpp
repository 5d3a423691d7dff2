// Every page of the page table on the fake engine, edited as an operator
// edits it: each usable editor of the page (text, number, list, switch,
// slider, date) is changed alone, and when a save would then send other
// bytes than a save of the page as loaded, the page must count the change as
// an edit (isDirty), so the dialog marks it - whether the editor is a bound
// field or the page's own.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <memory>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "framework/CConfigPageBase.h"
#include "framework/ConfigPageTable.h"
#include "widgets/editors/CMyIpAddrEdit.h"

namespace configtest {
namespace {

constexpr quint32 kZeros = 0;
constexpr quint32 kWordsOf30 = 1;

// A device's record: zeros, or every int32 word 30 (switches on, delays
// and levels most pages take).
QByteArray recordOf(int size, quint32 draw) {
  QByteArray r(size, '\0');
  if (draw == kZeros) return r;
  for (int at = 0; at + 4 <= size; at += 4) r[at] = 30;
  return r;
}

class PageTableEditsTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 0, 2);
    registerConfigPages(ConfigPageTable::instance());
  }
  // Saves the page as its form stands; false when nothing went out. sent:
  // the bytes the save wrote into the record.
  bool saveOf(CConfigPageBase* page, QByteArray* sent) {
    const size_t before = callCount("SetDeviceConfig(");
    clearToast();
    page->onSaveConfig();
    if (callCount("SetDeviceConfig(") == before) return false;
    *sent = QByteArray(page->configBuffer(), page->configSize());
    saved(page->saveType(), 1);
    return true;
  }
};

// The editors an operator can change on the page now, by a path of object
// names (the address editor's own parts left out: the editor is one).
QVector<QWidget*> editors(QWidget* page) {
  QVector<QWidget*> found;
  for (QWidget* widget : page->findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(page) || !widget->isEnabled()) continue;
    if (widget->parentWidget() && qobject_cast<CMyIpAddrEdit*>(widget->parentWidget())) continue;
    if (widget->window() != page->window()) continue;
    const auto* button = qobject_cast<QAbstractButton*>(widget);
    const auto* line = qobject_cast<QLineEdit*>(widget);
    if ((button && button->isCheckable()) || (line && !line->isReadOnly()) ||
        qobject_cast<CMyIpAddrEdit*>(widget) || qobject_cast<QSpinBox*>(widget) ||
        qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSlider*>(widget) ||
        qobject_cast<QDateTimeEdit*>(widget))
      found << widget;
  }
  return found;
}

// Changes the editor's value as an operator would; false when it has no
// other value to take.
bool change(QWidget* widget) {
  if (auto* ip = qobject_cast<CMyIpAddrEdit*>(widget)) {
    ip->setText(ip->text() == QLatin1String("10.1.2.3") ? QStringLiteral("10.1.2.4")
                                                        : QStringLiteral("10.1.2.3"));
    return true;
  }
  if (auto* box = qobject_cast<QComboBox*>(widget)) {
    if (box->count() < 2 && box->currentIndex() >= 0) return false;
    box->setCurrentIndex(box->currentIndex() + 1 < box->count() ? box->currentIndex() + 1 : 0);
    return true;
  }
  if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
    if (spin->minimum() == spin->maximum()) return false;
    spin->setValue(spin->value() < spin->maximum() ? spin->value() + 1 : spin->value() - 1);
    return true;
  }
  if (auto* slider = qobject_cast<QAbstractSlider*>(widget)) {
    if (slider->minimum() == slider->maximum()) return false;
    slider->setValue(slider->value() < slider->maximum() ? slider->value() + 1 : slider->value() - 1);
    return true;
  }
  if (auto* edit = qobject_cast<QDateTimeEdit*>(widget)) {
    edit->setDateTime(edit->dateTime().addDays(1));
    return true;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    if (button->autoExclusive() && button->isChecked()) return false;
    button->click();
    return true;
  }
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    line->setText(line->text() == QLatin1String("12") ? QStringLiteral("13") : QStringLiteral("12"));
    return line->hasAcceptableInput() || line->validator() == nullptr;
  }
  return false;
}

QString pathOf(const QWidget* widget, const QWidget* page) {
  QString path = widget->objectName();
  if (const QVariant form = widget->property(ConfigRecordBinder::kFormNameProperty); form.isValid())
    path = form.toString();
  if (path.isEmpty()) path = QString::fromLatin1(widget->metaObject()->className());
  for (const QWidget* up = widget->parentWidget(); up && up != page; up = up->parentWidget())
    if (!up->objectName().isEmpty() && qobject_cast<const CMyIpAddrEdit*>(up) == nullptr)
      path = up->objectName() + QLatin1Char('/') + path;
  return path;
}

TEST_F(PageTableEditsTest, EveryChangeASaveWouldSendIsCountedAsAnEdit) {
  QStringList uncounted;
  for (const ConfigPageRow& row : ConfigPageTable::instance().rows()) {
    if (row.container || !row.factory || row.type < 0 || row.size <= 0) continue;
    if (row.kind == ConfigPageRow::ReadOnly || row.kind == ConfigPageRow::Action) continue;
    for (const int channel : {-1, 0}) {
      for (const quint32 draw : {kZeros, kWordsOf30}) {
        const QByteArray record = recordOf(row.size, draw);
        bind(7, channel);
        std::unique_ptr<QWidget> widget(buildConfigPage(row, nullptr));
        auto* page = qobject_cast<CConfigPageBase*>(widget.get());
        if (!page) break;
        page->resize(900, 700);
        const auto reload = [&] {
          page->hide();
          page->show();
          answer(row.type, record);
        };
        reload();
        if (!page->isEnabled() || !page->holdsRecord()) continue;
        // What a save of the page as loaded sends (a page may refuse the
        // record as the device sent it: then nothing is compared).
        QByteArray unedited;
        if (!saveOf(page, &unedited)) continue;
        const int count = int(editors(page).size());
        for (int i = 0; i < count; ++i) {
          reload();
          const QVector<QWidget*> now = editors(page);
          if (i >= now.size()) break;
          QWidget* editor = now[i];
          const QString name = QStringLiteral("%1 %2 (channel %3, record %4)")
                                   .arg(QLatin1String(page->metaObject()->className()), pathOf(editor, page))
                                   .arg(channel)
                                   .arg(draw);
          if (!change(editor)) continue;
          const bool dirty = page->isDirty();
          QByteArray sent;
          if (saveOf(page, &sent) && sent != unedited && !dirty && !uncounted.contains(name))
            uncounted << name;
        }
      }
    }
  }
  EXPECT_TRUE(uncounted.isEmpty()) << uncounted.join(QLatin1Char('\n')).toStdString();
}

// Which widgets the page shows can be used, by their paths.
QStringList usableWidgets(QWidget* page) {
  QStringList usable;
  for (QWidget* widget : page->findChildren<QWidget*>())
    // Qt's own parts of a scroll area follow its content, not the page.
    if (widget->window() == page->window() && widget->isVisibleTo(page) && widget->isEnabled() &&
        !pathOf(widget, page).contains(QLatin1String("qt_scrollarea")))
      usable << pathOf(widget, page);
  usable.sort();
  return usable;
}

// A successful save reloads the form from what the device now holds: every
// widget stays as usable as it was, so no rule of the page is undone (rows
// under a switch that is off stay greyed).
TEST_F(PageTableEditsTest, ASuccessfulSaveLeavesEveryWidgetAsUsableAsItWas) {
  QStringList changed;
  for (const ConfigPageRow& row : ConfigPageTable::instance().rows()) {
    if (row.container || !row.factory || row.type < 0 || row.size <= 0) continue;
    if (row.kind == ConfigPageRow::ReadOnly || row.kind == ConfigPageRow::Action) continue;
    for (const int channel : {-1, 0}) {
      for (const quint32 draw : {kZeros, kWordsOf30}) {
        bind(7, channel);
        std::unique_ptr<QWidget> widget(buildConfigPage(row, nullptr));
        auto* page = qobject_cast<CConfigPageBase*>(widget.get());
        if (!page) break;
        page->resize(900, 700);
        page->show();
        answer(row.type, recordOf(row.size, draw));
        if (!page->isEnabled() || !page->holdsRecord()) continue;
        const QStringList before = usableWidgets(page);
        QByteArray sent;
        if (!saveOf(page, &sent)) continue;
        const QStringList after = usableWidgets(page);
        if (after == before) continue;
        QStringList differ;
        for (const QString& name : before)
          if (!after.contains(name)) differ << QLatin1Char('-') + name;
        for (const QString& name : after)
          if (!before.contains(name)) differ << QLatin1Char('+') + name;
        changed << QStringLiteral("%1 (channel %2, record %3): %4")
                       .arg(QLatin1String(page->metaObject()->className()))
                       .arg(channel)
                       .arg(draw)
                       .arg(differ.join(QLatin1Char(' ')));
      }
    }
  }
  EXPECT_TRUE(changed.isEmpty()) << changed.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace configtest
