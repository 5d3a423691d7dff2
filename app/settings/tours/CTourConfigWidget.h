// The project list of one tour group, the right-hand side of the tour groups
// page: the group's name over its projects. The page tells it which group to
// show (initProjectData) and shows or hides it.
// Threads: GUI thread only.
#pragma once

#include <QWidget>

class QLabel;

class CTourConfigWidget : public QWidget {
  Q_OBJECT

 public:
  explicit CTourConfigWidget(QWidget* parent = nullptr);

  int currentGroupId() const { return m_groupId; }

 public slots:
  // Shows the projects of group gid under its name.
  void initProjectData(int gid, const QString& name);

 private:
  int m_groupId = 0;
  QLabel* m_title = nullptr;
};
