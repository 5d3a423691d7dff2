// Every page of the page table on the fake engine, as the operator sees its
// row of buttons: Apply, OK and Cancel, and "Read again" beside them after a
// failed read, stand apart from one another and are of one height.
#include <QAbstractButton>
#include <algorithm>
#include <memory>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "framework/CConfigPageBase.h"
#include "framework/ConfigPageTable.h"

namespace configtest {
namespace {

class PageTableButtonRowsTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 0, 2);
    registerConfigPages(ConfigPageTable::instance());
  }
};

QString formName(const QWidget* widget) {
  const QVariant kept = widget->property(ConfigRecordBinder::kFormNameProperty);
  return kept.isValid() ? kept.toString() : widget->objectName();
}

// The page's own row buttons it shows, left to right.
QVector<QAbstractButton*> rowButtons(QWidget* page) {
  static const QStringList names = {"toolButtonApply", "toolButtonOK", "toolButtonCancel",   "btnApply",
                                    "btnOK",           "btnCancel",    "toolButtonReadAgain"};
  QVector<QAbstractButton*> found;
  for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
    if (button->window() == page->window() && button->isVisibleTo(page) && names.contains(formName(button)))
      found << button;
  std::sort(found.begin(), found.end(), [page](const QWidget* a, const QWidget* b) {
    return a->mapTo(page, QPoint()).x() < b->mapTo(page, QPoint()).x();
  });
  return found;
}

// Buttons side by side (one row: their vertical middles within a half
// height) that touch or overlap, or differ in height.
QStringList faultsOf(QWidget* page, const QString& where) {
  QStringList faults;
  const QVector<QAbstractButton*> buttons = rowButtons(page);
  for (int i = 0; i < buttons.size(); ++i)
    for (int j = i + 1; j < buttons.size(); ++j) {
      const QRect a(buttons[i]->mapTo(page, QPoint()), buttons[i]->size());
      const QRect b(buttons[j]->mapTo(page, QPoint()), buttons[j]->size());
      if (std::abs(a.center().y() - b.center().y()) * 2 > std::max(a.height(), b.height())) continue;
      const QString pair = QStringLiteral("%1 %2/%3").arg(where, formName(buttons[i]), formName(buttons[j]));
      if (b.left() - a.right() - 1 <= 0) faults << pair + QStringLiteral(": no gap");
      if (a.height() != b.height())
        faults << pair + QStringLiteral(": heights %1 and %2").arg(a.height()).arg(b.height());
    }
  return faults;
}

TEST_F(PageTableButtonRowsTest, ThePagesButtonsStandApartAtOneHeightAlsoAfterAFailedRead) {
  QStringList faults;
  int looked = 0;
  for (const ConfigPageRow& row : ConfigPageTable::instance().rows()) {
    if (row.container || !row.factory) continue;
    const bool reads = row.type >= 0 && row.size > 0 && row.kind != ConfigPageRow::Action;
    for (const int channel : {-1, 0}) {
      for (const int result : {1, 0}) {
        if (result == 0 && !reads) continue;
        bind(7, channel);
        std::unique_ptr<QWidget> widget(buildConfigPage(row, nullptr));
        widget->resize(900, 700);
        widget->show();
        if (reads) answer(row.type, QByteArray(row.size, '\0'), result);
        QCoreApplication::sendPostedEvents();
        const QString where = QStringLiteral("%1 (channel %2%3)")
                                  .arg(QLatin1String(widget->metaObject()->className()))
                                  .arg(channel)
                                  .arg(result ? "" : ", failed read");
        for (const QString& fault : faultsOf(widget.get(), where))
          if (!faults.contains(fault)) faults << fault;
        if (rowButtons(widget.get()).size() > 1) ++looked;
      }
    }
  }
  EXPECT_GT(looked, 0);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace configtest
