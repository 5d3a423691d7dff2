#include "store/CTourInfoManager.h"

#include <QDir>
#include <cstring>
#include <map>

#include "kelmconf/PrivateFiles.h"
#include "store/ProjectWindows.h"
#include "store/StoreLog.h"
#include "store/StoreRecords.h"
#include "store/StoreSchema.h"

namespace {
kelmbase::ExplicitSingleton<CTourInfoManager> g_store;

const char* const kCreateProjects =
    "CREATE TABLE Projects (ID INTEGER PRIMARY KEY AUTOINCREMENT,TourIndex INTEGER NOT NULL,Name VARCHAR(64) "
    "NOT "
    "NULL,StayTime INTEGER NOT NULL,WindowMode INTEGER NOT NULL,isValid INTEGER NOT NULL,GroupID INTEGER NOT "
    "NULL)";
const char* const kCreateProjectVideo =
    "CREATE TABLE ProjectVideo (ID INTEGER PRIMARY KEY AUTOINCREMENT,ProjectIndex INTEGER NOT NULL,WndNo "
    "INTEGER "
    "NOT NULL,DeviceID INTEGER NOT NULL,Channel INTEGER NOT NULL,Stream INTEGER NOT NULL,isValid "
    "INTEGER,GroupID "
    "INTEGER NOT NULL)";
const char* const kCreateGroups =
    "CREATE TABLE Groups (ID INTEGER PRIMARY KEY AUTOINCREMENT,Name VARCHAR(64) NOT NULL)";
const char* const kVideoIndex =
    "CREATE INDEX IF NOT EXISTS ProjectVideoProject ON ProjectVideo (ProjectIndex)";

// A stored project row is always valid; the column is kept for the layout.
constexpr int kValidRow = 1;

QString name64(const char (&name)[KELM_NAME_LEN]) {
  // A name of 64 bytes has no terminator: all 64 bytes count.
  return QString::fromUtf8(fieldBytes(name, KELM_NAME_LEN));
}

void setName64(char (&name)[KELM_NAME_LEN], const QVariant& value) {
  std::memset(name, 0, KELM_NAME_LEN);
  const QByteArray bytes = value.toString().toUtf8().left(KELM_NAME_LEN);
  std::memcpy(name, bytes.constData(), size_t(bytes.size()));
}

std::vector<SqliteStore::Statement> windowInserts(int id, const Kelm_ProjectInfo& p) {
  const QString sql =
      QStringLiteral("INSERT INTO ProjectVideo (ProjectIndex,GroupID,%1) VALUES (?,?,?,?,?,?,?)")
          .arg(QLatin1String(ProjectWindows::kColumns));
  std::vector<SqliteStore::Statement> s;
  for (int w = 0; w < KELM_PROJECT_WINDOWS; ++w)
    s.push_back({sql, QVariantList{id, p.GroupID} + ProjectWindows::values(w, p.Windows[w]), -1});
  return s;
}
}  // namespace

CTourInfoManager* CTourInfoManager::Instance() {
  return g_store.instance([] { return new CTourInfoManager(); });
}
CTourInfoManager* CTourInfoManager::current() { return g_store.current(); }
CTourInfoManager::Lease CTourInfoManager::lease() { return g_store.lease(); }
void CTourInfoManager::UnInstance() { g_store.release(); }

CTourInfoManager::CTourInfoManager() : SqliteStore(QStringLiteral("tour"), QString()) {}

void CTourInfoManager::openFor(const QString& userDataPath) {
  m_projects.clear();
  m_groups.clear();
  if (userDataPath.isEmpty()) {
    reopen(QString());
    return;
  }
  PrivateFiles::makeFolder(userDataPath);
  reopen(userDataPath + QStringLiteral("/tour.db"));
  StoreSchema::prepare(
      *this, QStringLiteral("tour"),
      {{QStringLiteral("Projects"), QLatin1String(kCreateProjects),
        QStringList{"ID", "TourIndex", "Name", "StayTime", "WindowMode", "isValid", "GroupID"}},
       {QStringLiteral("ProjectVideo"), QLatin1String(kCreateProjectVideo),
        QStringList{"ID", "ProjectIndex", "WndNo", "DeviceID", "Channel", "Stream", "isValid", "GroupID"}},
       {QStringLiteral("Groups"), QLatin1String(kCreateGroups), QStringList{"ID", "Name"}}},
      {QLatin1String(kVideoIndex)});
}

// ---- Loads ------------------------------------------------------------------------

bool CTourInfoManager::loadProjects() {
  Rows projects;
  if (!select(QStringLiteral("SELECT TourIndex,Name,StayTime,WindowMode,GroupID FROM Projects ORDER BY ID"),
              {}, projects))
    return false;
  std::map<int, Kelm_ProjectInfo> loaded;
  for (const QVariantList& row : projects) {
    Kelm_ProjectInfo p;
    std::memset(&p, 0, sizeof p);
    p.TourIndex = row.value(0).toInt();
    setName64(p.Name, row.value(1));
    p.StayTime = row.value(2).toInt();
    p.WindowMode = row.value(3).toInt();
    p.GroupID = row.value(4).toInt();
    loaded.try_emplace(p.TourIndex, p);  // a repeated id keeps its first row
  }
  int skipped = 0;
  const bool windowsRead =
      forEachRow(QStringLiteral("SELECT %1,%2 FROM ProjectVideo")
                     .arg(QLatin1String("ProjectIndex"), QLatin1String(ProjectWindows::kColumns)),
                 {}, [&](const QVariantList& row) {
                   const auto it = loaded.find(row.value(0).toInt());
                   if (it != loaded.end() && !ProjectWindows::apply(it->second.Windows, row, 1)) ++skipped;
                 });
  if (!windowsRead) return false;
  if (skipped)
    storeErrorLog(QStringLiteral("tour.db: %1 window rows outside the grid were skipped").arg(skipped));
  m_projects.replaceAll(std::move(loaded));
  return true;
}

bool CTourInfoManager::loadGroups() {
  Rows rows;
  if (!select(QStringLiteral("SELECT ID,Name FROM Groups"), {}, rows)) {
    storeErrorLog(QStringLiteral("read all groups from db failed, select* from groups err"));
    return false;
  }
  std::map<int, Kelm_TourGroupInfo> loaded;
  for (const QVariantList& row : rows) {
    Kelm_TourGroupInfo g;
    std::memset(&g, 0, sizeof g);
    g.ID = row.value(0).toInt();
    setName64(g.Name, row.value(1));
    loaded.try_emplace(g.ID, g);
  }
  m_groups.replaceAll(std::move(loaded));
  return true;
}

// ---- Projects -----------------------------------------------------------------------

bool CTourInfoManager::appendProject(Kelm_ProjectInfo& project) {
  std::lock_guard change(m_projectChange);
  const int id = m_projects.nextId();
  project.TourIndex = id;
  std::vector<Statement> s = windowInserts(id, project);
  s.push_back(
      {QStringLiteral("INSERT INTO Projects (TourIndex,Name,StayTime,WindowMode,isValid,GroupID) VALUES "
                      "(?,?,?,?,?,?)"),
       {id, name64(project.Name), project.StayTime, project.WindowMode, kValidRow, project.GroupID},
       -1});
  if (!transaction(s)) {
    storeErrorLog(QStringLiteral("tour project %1 was not stored: %2").arg(id).arg(lastError()));
    return false;
  }
  m_projects.put(id, project);
  return true;
}

bool CTourInfoManager::editProject(int id, const Kelm_ProjectInfo& project) {
  std::lock_guard change(m_projectChange);
  if (!m_projects.contains(id)) return false;
  // The window rows are written anew, so a project whose rows were damaged
  // gets all 64 back.
  std::vector<Statement> s{{QStringLiteral("DELETE FROM ProjectVideo WHERE ProjectIndex = ?"), {id}, -1}};
  for (Statement& w : windowInserts(id, project)) s.push_back(std::move(w));
  s.push_back(
      {QStringLiteral("UPDATE Projects SET Name = ?, StayTime = ?, WindowMode = ?, isValid = ?, GroupID = ? "
                      "WHERE TourIndex = ?"),
       {name64(project.Name), project.StayTime, project.WindowMode, kValidRow, project.GroupID, id},
       1});
  if (!transaction(s)) {
    storeErrorLog(QStringLiteral("tour project %1 was not changed: %2").arg(id).arg(lastError()));
    return false;
  }
  Kelm_ProjectInfo stored = project;
  stored.TourIndex = id;
  m_projects.put(id, stored);
  return true;
}

bool CTourInfoManager::removeProject(int id) {
  std::lock_guard change(m_projectChange);
  if (!transaction({{QStringLiteral("DELETE FROM Projects WHERE TourIndex = ?"), {id}, -1},
                    {QStringLiteral("DELETE FROM ProjectVideo WHERE ProjectIndex = ?"), {id}, -1}})) {
    storeErrorLog(QStringLiteral("tour project %1 was not removed: %2").arg(id).arg(lastError()));
    return false;
  }
  m_projects.take(id);
  return true;
}

bool CTourInfoManager::removeGroupProjects(int groupId) {
  std::lock_guard change(m_projectChange);
  if (!transaction({{QStringLiteral("DELETE FROM Projects WHERE GroupID = ?"), {groupId}, -1},
                    {QStringLiteral("DELETE FROM ProjectVideo WHERE GroupID = ?"), {groupId}, -1}})) {
    storeErrorLog(
        QStringLiteral("the projects of tour group %1 were not removed: %2").arg(groupId).arg(lastError()));
    return false;
  }
  m_projects.removeIf([groupId](const Kelm_ProjectInfo& p) { return p.GroupID == groupId; });
  return true;
}

bool CTourInfoManager::tourProject(int id, Kelm_ProjectInfo* out) const { return m_projects.find(id, out); }
bool CTourInfoManager::firstTourProject(Kelm_ProjectInfo* out) { return m_projects.first(out); }
bool CTourInfoManager::nextTourProject(Kelm_ProjectInfo* out) { return m_projects.next(out); }
int CTourInfoManager::projectCount() const { return m_projects.size(); }

int CTourInfoManager::projectCountByGroup(int groupId) const {
  return m_projects.countIf([groupId](const Kelm_ProjectInfo& p) { return p.GroupID == groupId; });
}

std::vector<Kelm_ProjectInfo> CTourInfoManager::projectsSnapshot(int groupId) const {
  if (groupId == kAllGroups) return m_projects.snapshot();
  return m_projects.snapshot([groupId](const Kelm_ProjectInfo& p) { return p.GroupID == groupId; });
}

// ---- Groups -------------------------------------------------------------------------

bool CTourInfoManager::appendGroup(Kelm_TourGroupInfo& group) {
  std::lock_guard change(m_groupChange);
  // The row's own id, not a lookup by name: two groups may share a name.
  const auto id = insert(QStringLiteral("INSERT INTO Groups (Name) VALUES (?)"), {name64(group.Name)});
  if (!id) {
    storeErrorLog(QStringLiteral("tour group was not stored: %1").arg(lastError()));
    return false;
  }
  group.ID = int(*id);
  m_groups.put(group.ID, group);
  return true;
}

bool CTourInfoManager::editGroup(int id, const Kelm_TourGroupInfo& group) {
  std::lock_guard change(m_groupChange);
  if (!m_groups.contains(id)) return false;
  if (!transaction(
          {{QStringLiteral("UPDATE Groups SET Name = ? WHERE ID = ?"), {name64(group.Name), id}, 1}})) {
    storeErrorLog(QStringLiteral("tour group %1 was not changed: %2").arg(id).arg(lastError()));
    return false;
  }
  Kelm_TourGroupInfo stored = group;
  stored.ID = id;
  m_groups.put(id, stored);
  return true;
}

bool CTourInfoManager::removeGroup(int id) {
  std::lock_guard change(m_groupChange);
  if (!m_groups.contains(id)) return false;
  if (!execWrite(QStringLiteral("DELETE FROM Groups WHERE ID = ?"), {id})) {
    storeErrorLog(QStringLiteral("tour group %1 was not removed: %2").arg(id).arg(lastError()));
    return false;
  }
  m_groups.take(id);
  return true;
}

bool CTourInfoManager::tourGroup(int id, Kelm_TourGroupInfo* out) const { return m_groups.find(id, out); }
bool CTourInfoManager::firstTourGroup(Kelm_TourGroupInfo* out) { return m_groups.first(out); }
bool CTourInfoManager::nextTourGroup(Kelm_TourGroupInfo* out) { return m_groups.next(out); }
int CTourInfoManager::groupCount() const { return m_groups.size(); }
