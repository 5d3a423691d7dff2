#include "store/CAiFaceInfoManager.h"

#include <QThread>
#include <chrono>
#include <cmath>
#include <cstring>

#include "store/StoreLog.h"

namespace {

std::mutex g_instanceMutex;
std::atomic<CAiFaceInfoManager*> g_instance{nullptr};

// How long a change of user waits for the previous user's queued records.
constexpr int kSwitchWaitMs = 10000;

constexpr int kKeyPoints = 6;
constexpr int kLandmarks = 68;

// The columns in the order of the record's fields.
QStringList columnNames() {
  QStringList names = {"CV_Rect_left",
                       "CV_Rect_top",
                       "CV_Rect_right",
                       "CV_Rect_bottom",
                       "CV_Rect_score",
                       "points_count",
                       "yaw",
                       "pitch",
                       "roll",
                       "eye_dist",
                       "FaceID",
                       "CV_Attribute_glasses",
                       "CV_Attribute_male",
                       "CV_Attribute_smiling",
                       "CV_Attribute_hat",
                       "CV_Attribute_age",
                       "CV_Attribute_glasses_count",
                       "CV_Attribute_male_count"};
  for (int n = 1; n <= kKeyPoints; ++n) {
    names << QStringLiteral("CV_Pointf_points_array_X_%1").arg(n);
    names << QStringLiteral("CV_Pointf_points_array_Y_%1").arg(n);
  }
  for (int n = 1; n <= kLandmarks; ++n) {
    names << QStringLiteral("CV_Pointf_points_wholearray_X_%1").arg(n);
    names << QStringLiteral("CV_Pointf_points_wholearray_Y_%1").arg(n);
  }
  names << QStringLiteral("score");
  return names;
}

const QStringList& columns() {
  static const QStringList names = columnNames();
  return names;
}

// Columns 0-3 and 5-17 are integers, the others floats.
bool isFloatColumn(int index) { return index == 4 || index >= 18; }

QString createStatement(const QString& table) {
  QStringList defs;
  for (int i = 0; i < columns().size(); ++i)
    defs << columns()[i] +
                (isFloatColumn(i) ? QStringLiteral(" FLOAT NOT NULL") : QStringLiteral(" INTEGER NOT NULL"));
  return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (ID INTEGER PRIMARY KEY AUTOINCREMENT,%2)")
      .arg(table, defs.join(QLatin1Char(',')));
}

// The record's values in column order; false when a float is not a number
// (SQLite would turn it into NULL).
bool recordValues(const Kelm_AIFaceInfo_CV_Face& r, QVariantList& values) {
  const int32_t ints[] = {r.CV_Rect_left, r.CV_Rect_top, r.CV_Rect_right, r.CV_Rect_bottom};
  for (int32_t v : ints) values << v;
  values << double(r.CV_Rect_score);
  const int32_t more[] = {r.points_count,
                          r.yaw,
                          r.pitch,
                          r.roll,
                          r.eye_dist,
                          r.FaceID,
                          r.CV_Attribute_glasses,
                          r.CV_Attribute_male,
                          r.CV_Attribute_smiling,
                          r.CV_Attribute_hat,
                          r.CV_Attribute_age,
                          r.CV_Attribute_glasses_count,
                          r.CV_Attribute_male_count};
  for (int32_t v : more) values << v;
  bool finite = !std::isnan(r.CV_Rect_score) && !std::isnan(r.score);
  auto addPoint = [&](const Kelm_PointF& p) {
    finite = finite && !std::isnan(p.x) && !std::isnan(p.y);
    values << double(p.x) << double(p.y);
  };
  for (const Kelm_PointF& p : r.points_array) addPoint(p);
  for (const Kelm_PointF& p : r.points_wholearray) addPoint(p);
  values << double(r.score);
  return finite;
}

void fillRecord(const QVariantList& row, Kelm_AIFaceInfo_CV_Face& r) {
  std::memset(&r, 0, sizeof(r));
  int i = 0;
  auto nextInt = [&] { return int32_t(row.value(i++).toLongLong()); };
  auto nextFloat = [&] { return float(row.value(i++).toDouble()); };
  r.CV_Rect_left = nextInt();
  r.CV_Rect_top = nextInt();
  r.CV_Rect_right = nextInt();
  r.CV_Rect_bottom = nextInt();
  r.CV_Rect_score = nextFloat();
  for (int32_t* field :
       {&r.points_count, &r.yaw, &r.pitch, &r.roll, &r.eye_dist, &r.FaceID, &r.CV_Attribute_glasses,
        &r.CV_Attribute_male, &r.CV_Attribute_smiling, &r.CV_Attribute_hat, &r.CV_Attribute_age,
        &r.CV_Attribute_glasses_count, &r.CV_Attribute_male_count})
    *field = nextInt();
  for (Kelm_PointF& p : r.points_array) {
    p.x = nextFloat();
    p.y = nextFloat();
  }
  for (Kelm_PointF& p : r.points_wholearray) {
    p.x = nextFloat();
    p.y = nextFloat();
  }
  r.score = nextFloat();
}

}  // namespace

// ---- Lifecycle ---------------------------------------------------------------

CAiFaceInfoManager* CAiFaceInfoManager::Instance() {
  CAiFaceInfoManager* store = g_instance.load(std::memory_order_acquire);
  if (store) return store;
  std::lock_guard lock(g_instanceMutex);
  store = g_instance.load(std::memory_order_relaxed);
  if (!store) {
    store = new CAiFaceInfoManager();
    g_instance.store(store, std::memory_order_release);
  }
  return store;
}

CAiFaceInfoManager* CAiFaceInfoManager::current() { return g_instance.load(std::memory_order_acquire); }

void CAiFaceInfoManager::UnInstance() {
  std::lock_guard lock(g_instanceMutex);
  delete g_instance.exchange(nullptr);
}

CAiFaceInfoManager::CAiFaceInfoManager()
    : SqliteStore(QStringLiteral("aiface"), QString()), m_clock([] { return QDate::currentDate(); }) {
  m_thread.reset(QThread::create([this] { run(); }));
  m_thread->setObjectName(QStringLiteral("KelmAiFace"));
  m_thread->start(QThread::InheritPriority);
}

CAiFaceInfoManager::~CAiFaceInfoManager() {
  {
    std::lock_guard lock(m_queueMutex);
    m_stop = true;
  }
  m_wake.notify_all();
  m_thread->wait();  // the loop inserts what is queued, then returns
  close();
}

void CAiFaceInfoManager::run() {
  for (;;) {
    Kelm_AIFaceInfo_CV_Face record;
    {
      std::unique_lock lock(m_queueMutex);
      m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
      if (m_queue.empty()) return;  // stopping, nothing left
      record = m_queue.front();
      m_queue.pop_front();
      m_busy = true;
    }
    insertAiFaceInfo(record);
    {
      std::lock_guard lock(m_queueMutex);
      m_busy = false;
    }
    m_idle.notify_all();
  }
}

// ---- Folder --------------------------------------------------------------------

void CAiFaceInfoManager::openFor(const QString& userFolder) {
  std::unique_lock queue(m_queueMutex);
  {
    std::lock_guard state(m_stateMutex);
    if (userFolder == m_folder) return;
  }
  // The previous user's records go to the previous user's file.
  if (!m_idle.wait_for(queue, std::chrono::milliseconds(kSwitchWaitMs),
                       [this] { return m_queue.empty() && !m_busy; })) {
    storeErrorLog(
        QStringLiteral("face results: %1 records of the previous user are dropped at a change of user")
            .arg(m_queue.size()));
    m_queue.clear();
  }
  std::lock_guard state(m_stateMutex);
  m_folder = userFolder;
  m_tableMade.clear();
  reopen(userFolder.isEmpty() ? QString() : userFolder + QLatin1Char('/') + QLatin1String(kFileName));
}

QString CAiFaceInfoManager::folder() const {
  std::lock_guard state(m_stateMutex);
  return m_folder;
}

void CAiFaceInfoManager::setClock(Clock clock) {
  std::lock_guard state(m_stateMutex);
  m_clock = std::move(clock);
}

QString CAiFaceInfoManager::tableName(const QDate& day) {
  return QStringLiteral("aifce_%1_%2_%3").arg(day.year()).arg(day.month()).arg(day.day());
}

// ---- Records ---------------------------------------------------------------------

int CAiFaceInfoManager::queueAiFaceInfo(const Kelm_AIFaceInfo_CV_Face& record) {
  {
    std::lock_guard lock(m_queueMutex);
    if (m_stop || folder().isEmpty()) return 0;
    if (m_queue.size() >= kMaxQueued) {
      qCWarning(lcStore) << "CAiFaceInfoManager: the queue is full; a face result is refused";
      return 0;
    }
    m_queue.push_back(record);
  }
  m_wake.notify_one();
  return 1;
}

bool CAiFaceInfoManager::ensureTable(const QString& table) {
  {
    std::lock_guard state(m_stateMutex);
    if (m_tableMade == table) return true;
  }
  if (!execWrite(createStatement(table))) return false;
  std::lock_guard state(m_stateMutex);
  m_tableMade = table;
  return true;
}

bool CAiFaceInfoManager::insertAiFaceInfo(const Kelm_AIFaceInfo_CV_Face& record) {
  QVariantList values;
  if (!recordValues(record, values)) {
    storeErrorLog(
        QStringLiteral("CAiFaceInfoManager::insertAiFaceInfo: a face result holding a value that is "
                       "not a number is not stored"));
    return false;
  }
  QString table;
  {
    std::lock_guard state(m_stateMutex);
    table = tableName(m_clock());
  }
  QStringList marks;
  for (int i = 0; i < columns().size(); ++i) marks << QStringLiteral("?");
  const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES(%3)")
                          .arg(table, columns().join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
  if (!ensureTable(table) || !insert(sql, values)) {
    qCWarning(lcStore).noquote() << "CAiFaceInfoManager::insertAiFaceInfo" << lastError();
    return false;
  }
  return true;
}

int CAiFaceInfoManager::query(const QDate& day, Kelm_AIFaceInfo_CV_Face* out, int capacity) {
  if (!out || capacity <= 0) return 0;
  Rows rows;
  if (!select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"),
              {tableName(day)}, rows))
    return -1;
  if (rows.isEmpty()) return 0;
  // The table name is made from numbers only, never from outside text.
  if (!select(QStringLiteral("SELECT %1 FROM %2 ORDER BY ID LIMIT ?")
                  .arg(columns().join(QLatin1Char(',')), tableName(day)),
              {capacity}, rows))
    return -1;
  int n = 0;
  for (const QVariantList& row : rows) fillRecord(row, out[n++]);
  return n;
}

bool CAiFaceInfoManager::waitIdle(int timeoutMs) {
  std::unique_lock lock(m_queueMutex);
  return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                         [this] { return m_queue.empty() && !m_busy; });
}
