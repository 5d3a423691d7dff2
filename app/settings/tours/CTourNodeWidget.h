// One tour project in the project list: the thumbnail of its layout, its
// name and the edit and delete buttons, which only signal the project id;
// the list opens the editor or removes the project.
// Threads: GUI thread only.
#pragma once

#include <QWidget>

#include "KelmRecords.h"

class CTourNodeWnd;
class QLabel;
class QToolButton;

class CTourNodeWidget : public QWidget {
  Q_OBJECT

 public:
  explicit CTourNodeWidget(QWidget* parent = nullptr);

  void setProject(int projectId, const Kelm_ProjectInfo& project);
  int projectId() const { return m_projectId; }
  QString name() const;
  CTourNodeWnd* thumbnail() const { return m_thumbnail; }

 signals:
  void edit(int projectId);
  void remove(int projectId);

 public slots:
  void onClose();
  void onEdit();

 private:
  int m_projectId = -1;
  QLabel* m_name;
  CTourNodeWnd* m_thumbnail;
};
