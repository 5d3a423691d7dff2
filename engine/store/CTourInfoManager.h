// The logged-in user's tours: tour groups and, in each, tour projects (one
// screen of the grid: layout, stay time, up to 64 windows). Kept in tour.db
// of the user's folder and mirrored in memory:
//
//   Projects      one row per project (TourIndex is the project id)
//   ProjectVideo  64 rows per project, one per window
//   Groups        one row per group (ID is the group id)
//
// New ids: a project gets the highest id in memory + 1 (1 for the first);
// a group gets its row's id. Every change is written as one transaction and
// reaches memory only when it was written, so memory and file never differ.
//
// The walks (firstTourProject/nextTourProject, ...) are the program's and
// shared by every caller; the tour runner walks projectsSnapshot() instead,
// so a program's walk cannot move it.
//
// One process-wide object (explicit singleton; lease() for engine threads).
// openFor() points it at a user's folder. Threads: any. Project and group
// maps guard themselves; changes of each kind are serialised by their own
// mutex, held across the write and the memory update.
#pragma once

#include <QString>
#include <mutex>
#include <vector>

#include "KelmRecords.h"
#include "kelmbase/ExplicitSingleton.h"
#include "store/RecordMap.h"
#include "store/SqliteStore.h"

class CTourInfoManager : public SqliteStore {
 public:
  using Lease = kelmbase::ExplicitSingleton<CTourInfoManager>::Lease;
  // projectsSnapshot's group for every group.
  static constexpr int kAllGroups = -1;

  static CTourInfoManager* Instance();
  static CTourInfoManager* current();
  static Lease lease();
  static void UnInstance();

  void openFor(const QString& userDataPath);

  bool loadProjects();
  bool loadGroups();

  // ---- Projects
  // Stores a new project; project.TourIndex is set to its id first (also
  // when storing fails).
  bool appendProject(Kelm_ProjectInfo& project);
  // Replaces a stored project (its group too); false for an unknown id.
  bool editProject(int id, const Kelm_ProjectInfo& project);
  // True when the project's rows are gone (also for an unknown id).
  bool removeProject(int id);
  bool removeGroupProjects(int groupId);
  bool tourProject(int id, Kelm_ProjectInfo* out) const;
  bool firstTourProject(Kelm_ProjectInfo* out);
  bool nextTourProject(Kelm_ProjectInfo* out);
  int projectCount() const;
  int projectCountByGroup(int groupId) const;
  // Copies of the projects of a group (kAllGroups: all), by id.
  std::vector<Kelm_ProjectInfo> projectsSnapshot(int groupId) const;

  // ---- Groups
  // Stores a new group; group.ID is set to its id.
  bool appendGroup(Kelm_TourGroupInfo& group);
  // Renames a group; its id stays. False for an unknown id.
  bool editGroup(int id, const Kelm_TourGroupInfo& group);
  // False for an unknown id or when its row could not be deleted.
  bool removeGroup(int id);
  bool tourGroup(int id, Kelm_TourGroupInfo* out) const;
  bool firstTourGroup(Kelm_TourGroupInfo* out);
  bool nextTourGroup(Kelm_TourGroupInfo* out);
  int groupCount() const;

 private:
  friend class kelmbase::ExplicitSingleton<CTourInfoManager>;
  CTourInfoManager();
  ~CTourInfoManager() override = default;

  RecordMap<Kelm_ProjectInfo> m_projects;
  RecordMap<Kelm_TourGroupInfo> m_groups;
  std::mutex m_projectChange;  // one project change at a time, write to memory
  std::mutex m_groupChange;
};
