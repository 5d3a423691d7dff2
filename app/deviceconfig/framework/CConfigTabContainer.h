// A configuration page made of tabs: the tab rows of its function in the
// page table, in their order, each page built once by its row's factory.
// A tab whose gate fails for the bound device and channel is hidden (checked
// on every show, before the tabs show); the current tab loads its record
// when it shows, like any page. GUI thread only.
#pragma once

#include <QVector>
#include <QWidget>

#include "ConfigPageTable.h"

class CConfigPageBase;
class CTabWidget;

class CConfigTabContainer : public QWidget {
  Q_OBJECT

 public:
  explicit CConfigTabContainer(int functionId, QWidget* parent = nullptr);

  int functionId() const { return m_functionId; }
  CTabWidget* tabs() const { return m_tabs; }
  int tabCount() const { return int(m_pages.size()); }
  QWidget* tab(int index) const;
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

 protected:
  // A container of its own kind whose tabs are the given rows (its pages
  // built with arguments a table row's factory cannot know).
  CConfigTabContainer(int functionId, const QVector<ConfigPageRow>& rows, QWidget* parent);

 private:
  int m_functionId;
  CTabWidget* m_tabs;
  QVector<ConfigPageRow> m_rows;
  QVector<QWidget*> m_pages;
};
