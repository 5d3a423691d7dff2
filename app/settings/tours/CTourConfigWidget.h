// The project list of one tour group, the right-hand side of the tour groups
// page: the group's name over a wrapping set of project cards and the Add
// tile, always last. The page tells it which group to show
// (initProjectData); the cards follow the facade's project signals, so a
// project stored in the other host of the page shows here too when this list
// shows its group. The Add tile and a card's edit button open the project
// editor, one instance reused for every opening.
// Threads: GUI thread only. The facade's project signals arrive as direct
// calls inside the facade call that caused them, so the card map's mutex is
// never held across a facade call.
#pragma once

#include <QWidget>
#include <map>
#include <mutex>

#include "KelmRecords.h"

class CTourNodeWidget;
class CTourProjectConfig;
class FlowLayout;
class QGroupBox;
class QLabel;
class QScrollArea;
class QToolButton;

class CTourConfigWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCardWidth = 150;
  static constexpr int kCardHeight = 135;
  static constexpr int kAddWidth = 150;
  static constexpr int kAddHeight = 115;

  explicit CTourConfigWidget(QWidget* parent = nullptr);
  ~CTourConfigWidget() override;

  int currentGroupId() const { return m_groupId; }
  // The cards in the order the layout shows them, the Add tile not included.
  QList<CTourNodeWidget*> cards() const;
  QToolButton* addTile() const { return m_add; }
  // The editor, once the list has opened it.
  CTourProjectConfig* editor() const { return m_editor; }

 public slots:
  // Shows the projects of group gid under its name.
  void initProjectData(int gid, const QString& name);
  void onAddProject();
  // Opens the editor on a project, or on a new one for -1.
  void onEditProject(int projectId);
  void onRemoveProject(int projectId);
  void onProjectAdded(Kelm_ProjectInfo project);
  void onProjectRemoved(int projectId);
  void onProjectEdited(Kelm_ProjectInfo project);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Builds the flow layout again from the id-ordered card map, the Add tile last.
  void relayout();
  void clearFlow();
  // Lays the scroll area out at once: its bar shows only when the cards do
  // not fit.
  void fitScrollBar();
  static void retire(CTourNodeWidget* card);

  int m_groupId = 0;
  QLabel* m_title = nullptr;
  QScrollArea* m_scroll = nullptr;
  QGroupBox* m_group = nullptr;
  QToolButton* m_add = nullptr;
  FlowLayout* m_flow = nullptr;
  CTourProjectConfig* m_editor = nullptr;
  std::mutex m_mutex;  // guards m_cards
  std::map<int, CTourNodeWidget*> m_cards;
};
