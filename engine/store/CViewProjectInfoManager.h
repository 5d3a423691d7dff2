// The logged-in user's saved view projects (a name, the number of windows
// of the saved range and up to 64 window bindings), kept in view.db of the
// user's folder and mirrored in memory:
//
//   Projects      one row per project (ProjectID is its id)
//   ProjectVideo  64 rows per project, one per window
//
// A new project gets the highest id in memory + 1 (1 for the first). Every
// change is written as one transaction and reaches memory only when
// written. Removing a project tells the program with event (3, 22), the
// removed project as payload, so open pages can drop it.
//
// One process-wide object (explicit singleton; lease() for engine threads).
// openFor() points it at a user's folder. Threads: any; the map guards
// itself, changes are serialised by their own mutex. The program's event is
// sent with no store lock held, so its callback may call the store again.
#pragma once

#include <QByteArray>
#include <QString>
#include <mutex>

#include "KelmRecords.h"
#include "kelmbase/ExplicitSingleton.h"
#include "store/RecordMap.h"
#include "store/SqliteStore.h"

class CViewProjectInfoManager : public SqliteStore {
 public:
  using Lease = kelmbase::ExplicitSingleton<CViewProjectInfoManager>::Lease;
  static constexpr int kFailed = -1;

  static CViewProjectInfoManager* Instance();
  static CViewProjectInfoManager* current();
  static Lease lease();
  static void UnInstance();

  void openFor(const QString& userDataPath);
  bool loadViewProjects();

  // Stores a new project; project.ProjectID is set first. The new id, or
  // kFailed when it was not stored.
  int addViewProject(ViewProjectInfo& project);
  bool editViewProject(int id, const ViewProjectInfo& project);
  // True when the project's rows are gone (also for an unknown id); a
  // project that was in memory is reported as removed.
  bool removeViewProject(int id);
  bool viewProject(int id, ViewProjectInfo* out) const;
  // The first project whose name equals name byte for byte (at most 64
  // bytes compared, as stored).
  bool viewProjectByName(const QByteArray& name, ViewProjectInfo* out) const;
  bool firstViewProject(ViewProjectInfo* out);
  bool nextViewProject(ViewProjectInfo* out);
  int viewProjectCount() const;

 private:
  friend class kelmbase::ExplicitSingleton<CViewProjectInfoManager>;
  CViewProjectInfoManager();
  ~CViewProjectInfoManager() override = default;

  RecordMap<ViewProjectInfo> m_projects;
  std::mutex m_change;
};
