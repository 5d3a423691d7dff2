// An invisible child that lets a page edit a whole block of its record with
// its own code, as a block editor of its record table (BoundGroup::Editor):
// the binder hands it the block to show and to store into, and the page's
// functions do the work. Used where a page's form follows rules a field
// table cannot say (one block of many shown by a chooser of the page's own).
// GUI thread only.
#pragma once

#include <QWidget>
#include <functional>

#include "binding/RecordTable.h"

class RecordBlockHook : public QWidget, public IRecordBlockEditor {
  Q_OBJECT

 public:
  using Load = std::function<void(const char* block, int size)>;
  using Store = std::function<void(char* block, int size)>;

  // Named name under parent; load may be null (the page fills its form itself).
  RecordBlockHook(const QString& name, Load load, Store store, QWidget* parent);

  void loadBlock(const char* block, int size) override;
  void storeBlock(char* block, int size) const override;

 private:
  Load m_load;
  Store m_store;
};
