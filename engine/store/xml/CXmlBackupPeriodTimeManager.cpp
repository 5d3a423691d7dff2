/*
 * Loads and saves the backup weeks with their periods. load keeps the path for save and lets
 * readDocument rebuild the weeks from the parsed document, while buildDocument writes them back in
 * list order. A period's index is not stored in the file; it comes from its position.
 */
#include "store/xml/CXmlBackupPeriodTimeManager.h"

#include "store/xml/XmlFields.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using namespace xmlfields;

namespace {
// The backup set-up store uses the same root name, so its document passes the root check here and
// simply yields no weeks.
constexpr const char* kRoot = "BackupManager";
constexpr const char* kWeeks = "Weeks";
constexpr const char* kWeek = "Week";
constexpr const char* kPeriod = "Period";
}  // namespace

int CXmlBackupPeriodTimeManager::load(const QString& path) {
  if (path.isEmpty()) return XmlResult::kNoPath;
  m_weeks.clear();
  // Set before the read, so save can write there even after a failed one.
  m_path = path;
  XMLDocument doc;
  if (m_file.read(path, doc) != XmlFile::ReadStatus::Ok) return XmlResult::kFileFailed;
  return readDocument(doc);
}

int CXmlBackupPeriodTimeManager::readDocument(const XMLDocument& doc) {
  m_weeks.clear();
  const XMLElement* root = doc.FirstChildElement(kRoot);
  if (!root) return XmlResult::kNoRoot;
  const XMLElement* weeks = root->FirstChildElement(kWeeks);
  if (!weeks) return XmlResult::kDone;
  for (const XMLElement* w = weeks->FirstChildElement(kWeek); w; w = w->NextSiblingElement(kWeek)) {
    CXmlBackupWeek& week = addWeek(numberOr0(w, "WeekNo"));
    // Counts from 0 again in each week: three Period elements become 0, 1 and 2, whatever indexes
    // they had when saved.
    int32_t index = 0;
    for (const XMLElement* p = w->FirstChildElement(kPeriod); p; p = p->NextSiblingElement(kPeriod))
      week.addPeriod(index++, numberOr0(p, "Status"), numberOr0(p, "StartTime"), numberOr0(p, "EndTime"));
  }
  return XmlResult::kDone;
}

int CXmlBackupPeriodTimeManager::save() {
  if (m_path.isEmpty()) return XmlResult::kNoPath;
  XMLDocument doc;
  buildDocument(doc);
  return m_file.write(m_path, doc) ? XmlResult::kDone : XmlResult::kFileFailed;
}

void CXmlBackupPeriodTimeManager::buildDocument(XMLDocument& doc) const {
  XmlFile::startDocument(doc);
  XMLElement* root = doc.NewElement(kRoot);
  doc.InsertEndChild(root);
  // Without weeks the document is just the root, which reads back as an empty store.
  if (m_weeks.empty()) return;
  XMLElement* weeks = root->InsertNewChildElement(kWeeks);
  for (const CXmlBackupWeek& week : m_weeks) {
    XMLElement* w = weeks->InsertNewChildElement(kWeek);
    writeSigned(w, "WeekNo", week.WeekNo());
    for (const CXmlBackupPeriod& period : week.periods()) {
      XMLElement* p = w->InsertNewChildElement(kPeriod);
      writeSigned(p, "Status", period.Status);
      writeSigned(p, "StartTime", period.StartTime);
      writeSigned(p, "EndTime", period.EndTime);
    }
  }
}

// Nothing checks for a week number already present; findWeek then returns the one added first.
CXmlBackupWeek& CXmlBackupPeriodTimeManager::addWeek(int32_t weekNo) {
  m_weeks.emplace_back(weekNo);
  return m_weeks.back();
}

CXmlBackupWeek* CXmlBackupPeriodTimeManager::findWeek(int32_t weekNo) {
  for (CXmlBackupWeek& week : m_weeks)
    if (week.WeekNo() == weekNo) return &week;
  return nullptr;
}
