// The base of the network tabs over a record of a few named entries (one per
// protocol or registration kind): a combo lists the entries the device
// offers - an entry whose name is the record's "not offered" mark gets no
// item - with the entry index as item data, an Enable switch beside it turns
// the entry's other rows on and off (the entry group's enable rule, so each
// entry shown follows its own switch), and the form shows and edits the
// chosen entry. Edits of one entry stay in the record while the operator looks at
// another; a save sends every entry. A device that offers no entry has
// nothing to edit: the rows stay empty and a save changes no entry (rather
// than writing into an entry the device marked as not offered).
// GUI thread only.
#pragma once

#include <QVector>

#include "framework/CConfigPageBase.h"

class QComboBox;
class QGridLayout;
class QLabel;

class CNetEntryPage : public CConfigPageBase {
  Q_OBJECT

 public:
  struct Entries {
    int count = 0;                     // entries of the record, from offset 0
    int stride = 0;                    // bytes of one entry
    int nameAt = 0;                    // the entry's name: offset within the entry
    int nameWidth = 0;                 // and bytes of its field
    const char* notOffered = nullptr;  // the name of an entry the device lacks
  };

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;

 protected:
  CNetEntryPage(int type, int size, const Entries& entries, const char* comboName, const char* enableName,
                QWidget* parent);
  // The combo's caption of an entry's name (default: the name itself).
  virtual QString caption(const QString& name) const { return name; }
  // A row of the grid: its caption in column 0, the editor (at most 150
  // pixels wide) in column 1.
  void addRow(int row, const char* label, const QString& text, QWidget* editor);
  QGridLayout* grid() const { return m_grid; }
  QComboBox* entryList() const { return m_list; }
  // The selector group of the record table: fields at offsets within an
  // entry, every one but the switch following the entry's switch.
  BoundGroup entryGroup(QVector<BoundField> fields) const;

 private:
  void fillEntryList();

  char* m_record = nullptr;
  Entries m_entries;
  const char* m_listName;  // literals: the table keeps the pointers
  const char* m_enableName;
  QGridLayout* m_grid;
  QComboBox* m_list;
};
