// The cruise-route editor: the operator checks presets of the camera's list,
// gives each a stay time (5-99 s) and a route number (0-255), and the route
// goes to the device through saveTour. Refusals are toasts and keep the
// dialog open: a stay time below 5, fewer than two points, or more points
// than a route holds. GUI thread only.
#pragma once

#include <QByteArray>
#include <QList>

#include "widgets/frames/CDialogWidget.h"

class QLineEdit;
class QStandardItemModel;
class QTableView;

class CPointTourDialog : public CDialogWidget {
  Q_OBJECT

 public:
  explicit CPointTourDialog(QWidget* parent);

  // The record of a preset list read (type 351); every entry gets a row.
  void setPresets(const QByteArray& record);
  // The channel the route is saved to.
  void setChannel(int deviceId, int channel);
  int deviceId() const { return m_deviceId; }
  int channel() const { return m_channel; }
  QTableView* view() const { return m_view; }
  QList<QLineEdit*> stayTimeEditors() const { return m_stayTimes; }

 signals:
  // A route record (168 bytes) for the device's type-352 save.
  void saveTour(int deviceId, int channel, QByteArray record);

 public slots:
  void onSave();

 private:
  QStandardItemModel* m_model;
  QList<QLineEdit*> m_stayTimes;
  int m_deviceId = 0;
  int m_channel = 0;
  QTableView* m_view;
  QLineEdit* m_routeNumber;
};
