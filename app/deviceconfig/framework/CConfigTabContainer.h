// A configuration page made of tabs: the tab rows of its function in the
// page table, in their order, each page built once by its row's factory when
// its tab first shows (or when asked for by tab()): twenty network tabs
// built at once held the GUI thread for a tenth of a second. A tab whose
// gate fails for the bound device and channel is hidden (checked on every
// show, before the tabs show); the current tab loads its record when it
// shows, like any page.
//
// A container of its own kind may add the row of Apply, OK and Cancel under
// the tabs (addButtonRow), which act on the tab in front: Apply saves it,
// OK saves it and goes back to the panel at once, Cancel goes back without
// saving; and may start every show on the first tab shown. GUI thread only.
#pragma once

#include <QSize>
#include <QVector>
#include <QWidget>

#include "ConfigPageTable.h"

class CConfigPageBase;
class CTabWidget;
class PageScrollArea;
class QToolButton;

class CConfigTabContainer : public QWidget {
  Q_OBJECT

 public:
  explicit CConfigTabContainer(int functionId, QWidget* parent = nullptr);

  int functionId() const { return m_functionId; }
  CTabWidget* tabs() const { return m_tabs; }
  int tabCount() const { return int(m_rows.size()); }
  // The tab's page, built now if it was not yet (null outside the tabs).
  QWidget* tab(int index);
  // The tab's page if it was built, else null.
  QWidget* builtTab(int index) const;
  // The first tab whose row reads that record type, or -1.
  int indexOfType(int type) const;
  // The tab of page class P (by its record type): built now when asked, or
  // only if it was built already.
  template <class P>
  P* tabOf() {
    return qobject_cast<P*>(tab(indexOfType(P::kType)));
  }
  template <class P>
  P* builtTabOf() const {
    return qobject_cast<P*>(builtTab(indexOfType(P::kType)));
  }
  // The row the tab was built from (null outside the tabs).
  const ConfigPageRow* tabRow(int index) const;
  bool tabShown(int index) const;
  // Makes a shown tab current; false for a hidden or missing one.
  bool showTab(int index);
  // Hides the tabs whose gate fails for the bound device and channel.
  void applyGates();
  // Makes the first tab the gates show current; false when none shows.
  bool showFirstTab();
  // The configuration page of the tab shown (null without one).
  CConfigPageBase* currentPage() const;
  // The container's own Apply: the tab shown saves (its own checks decide
  // whether anything is sent); false, and no page called, without one.
  bool saveCurrentTab();

  void setVisible(bool visible) override;

 signals:
  // Cancel, and OK once the save of the tab in front was asked for.
  void returnToMainPanel();
  // A tab's page was just built: before it first shows, so that its holder
  // can wire it and tell it the binding it missed.
  void tabBuilt(QWidget* page);

 public slots:
  // The button row's: Apply saves the tab in front (nothing without one);
  // OK does the same and then goes back to the panel, whatever the save's
  // checks decide (they show their own message) and before its result;
  // Cancel does its own part (nothing here) and goes back without saving.
  virtual void onApply();
  virtual void onOk();
  virtual void onCancel() {}

 protected:
  // A container of its own kind whose tabs are the given rows (its pages
  // built with arguments a table row's factory cannot know).
  CConfigTabContainer(int functionId, const QVector<ConfigPageRow>& rows, QWidget* parent);
  // The row under the tabs: a frame that pushes the Apply, OK and Cancel
  // buttons (form names toolButtonApply, toolButtonOK, toolButtonCancel,
  // styled as white buttons, the given texts and sizes) to the right. The
  // tabs take the transparent background and all the room the row leaves.
  static constexpr QSize kRowButtonSize{80, 35};
  void addButtonRow(const QString& apply, const QString& ok, const QString& cancel,
                    QSize applySize = kRowButtonSize, QSize otherSize = kRowButtonSize);
  QToolButton* rowButton(int index) const { return index >= 0 && index < 3 ? m_rowButtons[index] : nullptr; }
  // Every show makes the first tab the gates show current.
  void startEveryShowOnTheFirstTab() { m_firstTabOnShow = true; }
  // A container's own wiring of a tab's page, once, when it is built (before
  // tabBuilt).
  virtual void onTabBuilt(int index, QWidget* page) {
    Q_UNUSED(index);
    Q_UNUSED(page);
  }

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* build(int index);

  int m_functionId;
  CTabWidget* m_tabs;
  QVector<ConfigPageRow> m_rows;
  // Each tab's widget in the tab widget: it holds the page once built.
  QVector<PageScrollArea*> m_holders;
  QVector<QWidget*> m_pages;
  QToolButton* m_rowButtons[3] = {};
  bool m_firstTabOnShow = false;
};
