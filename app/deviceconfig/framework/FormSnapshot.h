// The values a page's form holds before it ever showed a record: texts,
// spin boxes, combo boxes with their items, switches, sliders, labels and
// the rows of item tables, widget by widget. A page that failed to read
// puts them back before its own rules run on the empty record, so it shows
// what a page that never loaded a record shows, and nothing of an earlier
// read (another device's or channel's). The widgets' own signals are held
// while the values go back: a page's rules see no edit. GUI thread only.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class QStandardItem;
class QWidget;

class FormSnapshot {
 public:
  FormSnapshot();
  ~FormSnapshot();
  FormSnapshot(const FormSnapshot&) = delete;
  FormSnapshot& operator=(const FormSnapshot&) = delete;

  bool taken() const { return m_taken; }
  // Remembers every value widget under root (in root's window) but those
  // under a widget kept says to leave alone.
  void take(QWidget* root, const std::function<bool(const QWidget*)>& kept);
  // Puts the remembered values back; widgets gone since are skipped.
  void restore();

 private:
  struct Item {
    QString text;
    QVariant data;
  };
  struct Value {
    QPointer<QWidget> widget;
    QVariant value;                     // text, number, date, check state or index
    QList<Item> items;                  // a combo box's
    QList<QList<QStandardItem*>> rows;  // an item table's, owned here
  };
  void release();

  QVector<Value> m_values;
  bool m_taken = false;
};
