#include "store/CViewProjectInfoManager.h"

#include <QDir>
#include <cstring>
#include <map>
#include <optional>

#include "core/CClientCore.h"
#include "core/EngineVocabulary.h"
#include "kelmconf/PrivateFiles.h"
#include "store/ProjectWindows.h"
#include "store/StoreLog.h"
#include "store/StoreRecords.h"
#include "store/StoreSchema.h"

namespace {
kelmbase::ExplicitSingleton<CViewProjectInfoManager> g_store;

const char* const kCreateProjects =
    "CREATE TABLE Projects (ID INTEGER PRIMARY KEY AUTOINCREMENT,ProjectID INTEGER,Name VARCHAR(64) NOT "
    "NULL,WindowMode INTEGER NOT NULL,isValid INTEGER NOT NULL)";
const char* const kCreateProjectVideo =
    "CREATE TABLE ProjectVideo (ID INTEGER PRIMARY KEY AUTOINCREMENT,ProjectID INTEGER NOT NULL,WndNo "
    "INTEGER NOT "
    "NULL,DeviceID INTEGER NOT NULL,Channel INTEGER NOT NULL,Stream INTEGER NOT NULL,isValid INTEGER)";
const char* const kVideoIndex = "CREATE INDEX IF NOT EXISTS ProjectVideoProject ON ProjectVideo (ProjectID)";

constexpr int kValidRow = 1;

QByteArray name64(const char (&name)[KELM_NAME_LEN]) { return fieldBytes(name, KELM_NAME_LEN); }

void setName64(char (&name)[KELM_NAME_LEN], const QVariant& value) {
  std::memset(name, 0, KELM_NAME_LEN);
  const QByteArray bytes = value.toString().toUtf8().left(KELM_NAME_LEN);
  std::memcpy(name, bytes.constData(), size_t(bytes.size()));
}

void windowStatements(int id, const ViewProjectInfo& p, std::vector<SqliteStore::Statement>& s) {
  const QString sql = QStringLiteral("INSERT INTO ProjectVideo (ProjectID,%1) VALUES (?,?,?,?,?,?)")
                          .arg(QLatin1String(ProjectWindows::kColumns));
  for (int w = 0; w < KELM_PROJECT_WINDOWS; ++w)
    s.push_back({sql, QVariantList{id} + ProjectWindows::values(w, p.Windows[w]), -1});
}
}  // namespace

CViewProjectInfoManager* CViewProjectInfoManager::Instance() {
  return g_store.instance([] { return new CViewProjectInfoManager(); });
}
CViewProjectInfoManager* CViewProjectInfoManager::current() { return g_store.current(); }
CViewProjectInfoManager::Lease CViewProjectInfoManager::lease() { return g_store.lease(); }
void CViewProjectInfoManager::UnInstance() { g_store.release(); }

CViewProjectInfoManager::CViewProjectInfoManager() : SqliteStore(QStringLiteral("view"), QString()) {}

void CViewProjectInfoManager::openFor(const QString& userDataPath) {
  m_projects.clear();
  if (userDataPath.isEmpty()) {
    reopen(QString());
    return;
  }
  PrivateFiles::makeFolder(userDataPath);
  reopen(userDataPath + QStringLiteral("/view.db"));
  StoreSchema::prepare(
      *this, QStringLiteral("view"),
      {{QStringLiteral("Projects"), QLatin1String(kCreateProjects),
        QStringList{"ID", "ProjectID", "Name", "WindowMode", "isValid"}},
       {QStringLiteral("ProjectVideo"), QLatin1String(kCreateProjectVideo),
        QStringList{"ID", "ProjectID", "WndNo", "DeviceID", "Channel", "Stream", "isValid"}}},
      {QLatin1String(kVideoIndex)});
}

bool CViewProjectInfoManager::loadViewProjects() {
  Rows projects;
  if (!select(QStringLiteral("SELECT ProjectID,Name,WindowMode FROM Projects ORDER BY ID"), {}, projects))
    return false;
  std::map<int, ViewProjectInfo> loaded;
  for (const QVariantList& row : projects) {
    ViewProjectInfo p;
    std::memset(&p, 0, sizeof p);
    p.ProjectID = row.value(0).toInt();
    setName64(p.Name, row.value(1));
    p.WindowMode = row.value(2).toInt();
    loaded.try_emplace(p.ProjectID, p);
  }
  int skipped = 0;
  const bool windowsRead =
      forEachRow(QStringLiteral("SELECT %1,%2 FROM ProjectVideo")
                     .arg(QLatin1String("ProjectID"), QLatin1String(ProjectWindows::kColumns)),
                 {}, [&](const QVariantList& row) {
                   const auto it = loaded.find(row.value(0).toInt());
                   if (it != loaded.end() && !ProjectWindows::apply(it->second.Windows, row, 1)) ++skipped;
                 });
  if (!windowsRead) return false;
  if (skipped)
    storeErrorLog(QStringLiteral("view.db: %1 window rows outside the grid were skipped").arg(skipped));
  m_projects.replaceAll(std::move(loaded));
  return true;
}

int CViewProjectInfoManager::addViewProject(ViewProjectInfo& project) {
  std::lock_guard change(m_change);
  const int id = m_projects.nextId();
  project.ProjectID = id;
  std::vector<Statement> s;
  windowStatements(id, project, s);
  s.push_back({QStringLiteral("INSERT INTO Projects (ProjectID,Name,WindowMode,isValid) VALUES (?,?,?,?)"),
               {id, QString::fromUtf8(name64(project.Name)), project.WindowMode, kValidRow},
               -1});
  if (!transaction(s)) {
    storeErrorLog(QStringLiteral("view project %1 was not stored: %2").arg(id).arg(lastError()));
    return kFailed;
  }
  ViewProjectInfo stored = project;
  stored.Reserved = 0;
  m_projects.put(id, stored);
  return id;
}

bool CViewProjectInfoManager::editViewProject(int id, const ViewProjectInfo& project) {
  std::lock_guard change(m_change);
  if (!m_projects.contains(id)) return false;
  std::vector<Statement> s{{QStringLiteral("DELETE FROM ProjectVideo WHERE ProjectID = ?"), {id}, -1}};
  windowStatements(id, project, s);
  s.push_back(
      {QStringLiteral("UPDATE Projects SET Name = ?, WindowMode = ?, isValid = ? WHERE ProjectID = ?"),
       {QString::fromUtf8(name64(project.Name)), project.WindowMode, kValidRow, id},
       1});
  if (!transaction(s)) {
    storeErrorLog(QStringLiteral("view project %1 was not changed: %2").arg(id).arg(lastError()));
    return false;
  }
  ViewProjectInfo stored = project;
  stored.ProjectID = id;
  stored.Reserved = 0;
  m_projects.put(id, stored);
  return true;
}

bool CViewProjectInfoManager::removeViewProject(int id) {
  std::optional<ViewProjectInfo> removed;
  {
    std::lock_guard change(m_change);
    if (!transaction({{QStringLiteral("DELETE FROM Projects WHERE ProjectID = ?"), {id}, -1},
                      {QStringLiteral("DELETE FROM ProjectVideo WHERE ProjectID = ?"), {id}, -1}})) {
      storeErrorLog(QStringLiteral("view project %1 was not removed: %2").arg(id).arg(lastError()));
      return false;
    }
    removed = m_projects.take(id);
  }
  // The payload lives until the callback returns.
  if (removed)
    CClientCore::postAppEvent(AppEvents::ViewProjectRemoved, -1, -1, -1,
                              reinterpret_cast<intptr_t>(&*removed), 0, 0);
  return true;
}

bool CViewProjectInfoManager::viewProject(int id, ViewProjectInfo* out) const {
  return m_projects.find(id, out);
}

bool CViewProjectInfoManager::viewProjectByName(const QByteArray& name, ViewProjectInfo* out) const {
  const QByteArray wanted = name.left(KELM_NAME_LEN);
  return m_projects.findIf([&](const ViewProjectInfo& p) { return name64(p.Name) == wanted; }, out);
}

bool CViewProjectInfoManager::firstViewProject(ViewProjectInfo* out) { return m_projects.first(out); }
bool CViewProjectInfoManager::nextViewProject(ViewProjectInfo* out) { return m_projects.next(out); }
int CViewProjectInfoManager::viewProjectCount() const { return m_projects.size(); }
