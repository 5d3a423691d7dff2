// The main window's page stack: one page shown over the whole stack, a switch
// that changes only the two pages it concerns (no page's updates are turned
// off meanwhile), and a page that goes leaves the next one shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <memory>

#include "WidgetTestSupport.h"
#include "widgets/layouts/CPageStack.h"

namespace {

// A page with a few widgets inside, like a function page.
QWidget* makePage(const QString& name) {
  auto* page = new QWidget;
  page->setObjectName(name);
  page->setMinimumSize(120, 80);
  auto* layout = new QVBoxLayout(page);
  for (int i = 0; i < 3; ++i) layout->addWidget(new QLineEdit(page));
  return page;
}

// On a page's show: whether any page of the stack had its updates off then.
class ShowProbe : public QObject {
 public:
  explicit ShowProbe(const CPageStack& stack) : m_stack(stack) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      ++shows;
      for (const QLineEdit* edit : m_stack.findChildren<QLineEdit*>())
        if (!edit->updatesEnabled()) ++updatesOff;
      if (!m_stack.updatesEnabled()) ++updatesOff;
    }
    return QObject::eventFilter(watched, event);
  }
  int shows = 0;
  int updatesOff = 0;

 private:
  const CPageStack& m_stack;
};

class PageStackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    widgettest::app();
    window = std::make_unique<QWidget>();
    window->resize(640, 480);
    auto* layout = new QVBoxLayout(window.get());
    stack = new CPageStack(window.get());
    layout->addWidget(stack);
    for (const char* name : {"first", "second", "third"}) {
      pages << makePage(QString::fromLatin1(name));
      stack->addPage(pages.last());
    }
    window->show();
    QApplication::processEvents();
  }

  std::unique_ptr<QWidget> window;
  CPageStack* stack = nullptr;
  QList<QWidget*> pages;
};

TEST_F(PageStackTest, TheFirstPageShowsOverTheWholeStackAndTheOthersWait) {
  EXPECT_EQ(stack->count(), 3);
  EXPECT_EQ(stack->currentPage(), pages[0]);
  EXPECT_TRUE(pages[0]->isVisible());
  EXPECT_EQ(pages[0]->geometry(), stack->rect());
  EXPECT_FALSE(pages[1]->isVisible());
  EXPECT_FALSE(pages[2]->isVisible());
  EXPECT_GE(stack->minimumSizeHint().width(), 120) << "the window keeps room for the largest page";
  window->resize(800, 600);
  QApplication::processEvents();
  EXPECT_EQ(pages[0]->geometry(), stack->rect()) << "the shown page follows the stack's size";
  widgettest::saveScreenshot(*window);
}

TEST_F(PageStackTest, ASwitchShowsOnePageHidesTheOtherAndLeavesUpdatesOn) {
  window->resize(700, 500);
  QApplication::processEvents();
  ShowProbe probe(*stack);
  pages[2]->installEventFilter(&probe);
  pages[0]->findChild<QLineEdit*>()->setFocus();
  QApplication::processEvents();

  stack->setCurrentPage(pages[2]);
  EXPECT_EQ(probe.shows, 1);
  EXPECT_EQ(probe.updatesOff, 0) << "no page's updates are switched off for a switch";
  EXPECT_EQ(stack->currentPage(), pages[2]);
  EXPECT_TRUE(pages[2]->isVisible());
  EXPECT_EQ(pages[2]->geometry(), stack->rect()) << "a page resized while hidden fits when shown";
  EXPECT_FALSE(pages[0]->isVisible());
  EXPECT_FALSE(pages[1]->isVisible());
  EXPECT_TRUE(pages[2]->isAncestorOf(QApplication::focusWidget())) << "the focus moves with the page";

  // A page that is not the stack's, or the one shown, changes nothing.
  QWidget stranger;
  stack->setCurrentPage(&stranger);
  stack->setCurrentPage(pages[2]);
  EXPECT_EQ(stack->currentPage(), pages[2]);
  EXPECT_EQ(probe.shows, 1);
  EXPECT_EQ(stack->indexOf(&stranger), -1);
}

TEST_F(PageStackTest, APageThatGoesLeavesItsNeighbourShown) {
  QSignalSpy removed(stack, &CPageStack::pageRemoved);
  stack->setCurrentPage(pages[1]);
  QWidget* middle = pages.takeAt(1);
  delete middle;
  ASSERT_EQ(removed.size(), 1);
  EXPECT_EQ(removed[0][0].value<QWidget*>(), middle);
  EXPECT_EQ(stack->count(), 2);
  EXPECT_EQ(stack->currentPage(), pages[1]) << "the page after it";
  EXPECT_TRUE(pages[1]->isVisible());

  // The last one goes: the one before it shows.
  pages[1]->setParent(nullptr);
  std::unique_ptr<QWidget> last(pages.takeLast());
  ASSERT_EQ(removed.size(), 2);
  EXPECT_EQ(stack->currentPage(), pages[0]);
  EXPECT_TRUE(pages[0]->isVisible());

  // A hidden page that goes changes what is shown not at all.
  stack->addPage(last.get());
  EXPECT_FALSE(last->isVisible());
  last.reset();
  EXPECT_EQ(removed.size(), 3);
  EXPECT_EQ(stack->currentPage(), pages[0]);
  delete pages.takeFirst();
  EXPECT_EQ(stack->currentPage(), nullptr);
  EXPECT_EQ(stack->count(), 0);
}

}  // namespace
