#include "store/xml/XMLMonitorScheme.h"

#include <cstring>

#include "store/xml/XmlFields.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using namespace xmlfields;

namespace {
constexpr const char* kRoot = "MonitorScheme";
constexpr const char* kTasks = "Tasks";
constexpr const char* kTask = "Task";
constexpr const char* kWindow = "Window";
constexpr const char* kChannel = "Channel";
constexpr const char* kProjects = "Projects";
constexpr const char* kProject = "Project";
constexpr const char* kItem = "ITask";

// The system's own failure texts.
constexpr const char* kInvalidParam = "Invalid Param";
constexpr const char* kLoadFailed = "Load File Failed";
constexpr const char* kNoRootText = "Not Found Root Node";
constexpr const char* kSaveFailed = "Save File Failed";
}  // namespace

int XMLMonitorScheme::fail(int result, const std::string& text) {
  m_lastError = cutUtf8(text, kErrorBytes);
  return result;
}

int XMLMonitorScheme::missing(const char* attribute) {
  return fail(XmlResult::kMissingAttribute, std::string("Not Found Attribute=[") + attribute + "]");
}

// ---- File ------------------------------------------------------------------

int XMLMonitorScheme::load(const QString& path) {
  if (path.isEmpty()) return fail(XmlResult::kNoPath, kInvalidParam);
  clearProjects();
  clearTasks();
  m_path = path;
  XMLDocument doc;
  if (m_file.read(path, doc) != XmlFile::ReadStatus::Ok) return fail(XmlResult::kFileFailed, kLoadFailed);
  return readDocument(doc);
}

int XMLMonitorScheme::readDocument(const XMLDocument& doc) {
  clearProjects();
  clearTasks();
  const XMLElement* root = doc.FirstChildElement(kRoot);
  if (!root) return fail(XmlResult::kNoRoot, kNoRootText);
  if (const XMLElement* tasks = root->FirstChildElement(kTasks)) {
    if (!readNumber(tasks, "idCreator", m_idCreator)) return missing("idCreator");
    for (const XMLElement* t = tasks->FirstChildElement(kTask); t; t = t->NextSiblingElement(kTask)) {
      const int result = readTask(t);
      if (result != XmlResult::kDone) return result;
    }
  }
  if (const XMLElement* projects = root->FirstChildElement(kProjects)) {
    for (const XMLElement* p = projects->FirstChildElement(kProject); p;
         p = p->NextSiblingElement(kProject)) {
      std::string name;
      if (!readText(p, "name", name, XMLProject::kNameBytes)) return missing("name");
      XMLProject& project = m_projects.emplace_back(name);
      for (const XMLElement* i = p->FirstChildElement(kItem); i; i = i->NextSiblingElement(kItem)) {
        int32_t id = 0;
        uint32_t begin = 0;
        uint32_t end = 0;
        if (!readNumber(i, "id", id)) return missing("id");
        if (!readNumber(i, "beginTime", begin)) return missing("beginTime");
        if (!readNumber(i, "endTime", end)) return missing("endTime");
        project.addItem(id, begin, end);
      }
    }
  }
  return XmlResult::kDone;
}

int XMLMonitorScheme::readTask(const XMLElement* element) {
  int32_t id = 0;
  int32_t windows = 0;
  std::string name;
  if (!readNumber(element, "id", id)) return missing("id");
  if (!readNumber(element, "windows", windows)) return missing("windows");
  if (!readText(element, "name", name, XMLTask::kNameBytes)) return missing("name");
  XMLTask& task = m_tasks.emplace_back(id, name, windows);
  task.setWindowCount(windows);  // a count beyond 64 stays without windows
  for (const XMLElement* w = element->FirstChildElement(kWindow); w; w = w->NextSiblingElement(kWindow)) {
    int32_t number = 0;
    if (!readNumber(w, "wndNO", number)) return missing("wndNO");
    // Only a window that names one of the task's slots is read.
    if (number < 1 || number > windows || number > XMLTask::kMaxWindows) continue;
    XMLWindow* window = task.window(number - 1);
    if (!window) continue;
    for (const XMLElement* c = w->FirstChildElement(kChannel); c; c = c->NextSiblingElement(kChannel)) {
      XMLChannel channel;
      if (!readNumber(c, "id", channel.id)) return missing("id");
      if (!readNumber(c, "no", channel.no)) return missing("no");
      if (!readNumber(c, "subStream", channel.subStream)) return missing("subStream");
      if (!readNumber(c, "timeSpan", channel.timeSpan)) return missing("timeSpan");
      if (!readNumber(c, "presetPos", channel.presetPos)) return missing("presetPos");
      window->insertChannel(&channel);
    }
  }
  return XmlResult::kDone;
}

int XMLMonitorScheme::save() {
  if (m_path.isEmpty()) return fail(XmlResult::kNoPath, kInvalidParam);
  XMLDocument doc;
  buildDocument(doc);
  if (!m_file.write(m_path, doc)) return fail(XmlResult::kFileFailed, kSaveFailed);
  return XmlResult::kDone;
}

void XMLMonitorScheme::buildDocument(XMLDocument& doc) const {
  XmlFile::startDocument(doc);
  XMLElement* root = doc.NewElement(kRoot);
  doc.InsertEndChild(root);
  if (!m_tasks.empty()) {
    XMLElement* tasks = root->InsertNewChildElement(kTasks);
    writeSigned(tasks, "idCreator", m_idCreator);
    for (const XMLTask& task : m_tasks) {
      XMLElement* t = tasks->InsertNewChildElement(kTask);
      writeSigned(t, "id", task.id());
      t->SetAttribute("name", task.name().c_str());
      writeSigned(t, "windows", task.windows());
      for (int32_t slot = 0; slot < task.windows() && slot < XMLTask::kMaxWindows; ++slot) {
        const XMLWindow* window = task.window(slot);
        if (!window) continue;
        XMLElement* w = t->InsertNewChildElement(kWindow);
        writeSigned(w, "wndNO", int64_t(window->number()) + 1);
        for (const XMLChannel& channel : window->channels()) {
          XMLElement* c = w->InsertNewChildElement(kChannel);
          writeSigned(c, "id", channel.id);
          writeSigned(c, "no", channel.no);
          writeSigned(c, "subStream", channel.subStream);
          writeSigned(c, "timeSpan", channel.timeSpan);
          writeSigned(c, "presetPos", channel.presetPos);
        }
      }
    }
  }
  if (!m_projects.empty()) {
    XMLElement* projects = root->InsertNewChildElement(kProjects);
    for (const XMLProject& project : m_projects) {
      XMLElement* p = projects->InsertNewChildElement(kProject);
      p->SetAttribute("name", project.name().c_str());
      for (const XMLItemTask& item : project.items()) {
        XMLElement* i = p->InsertNewChildElement(kItem);
        writeSigned(i, "id", item.taskId);
        writeUnsigned(i, "beginTime", item.beginTime);
        writeUnsigned(i, "endTime", item.endTime);
      }
    }
  }
}

// ---- Tasks -------------------------------------------------------------------

XMLTask* XMLMonitorScheme::addTask(const char* name, int32_t windowCount) {
  if (!name) return nullptr;
  // Wraps like the 32-bit counter it is, instead of overflowing.
  m_idCreator = int32_t(uint32_t(m_idCreator) + 1u);
  return &m_tasks.emplace_back(m_idCreator, name, windowCount);
}

int XMLMonitorScheme::insertTask(const XMLTask* task) {
  if (!task) return -1;
  XMLTask copy = *task;
  m_idCreator = int32_t(uint32_t(m_idCreator) + 1u);
  copy.setId(m_idCreator);
  m_tasks.push_back(std::move(copy));
  return 0;
}

bool XMLMonitorScheme::hasTask(const char* name) const {
  if (!name) return false;
  for (const XMLTask& task : m_tasks)
    if (task.name() == name) return true;
  return false;
}

XMLTask* XMLMonitorScheme::findTask(const char* name) {
  if (!name) return nullptr;
  for (XMLTask& task : m_tasks)
    if (task.name() == name) return &task;
  return nullptr;
}

XMLTask* XMLMonitorScheme::findTaskById(int32_t id) {
  for (XMLTask& task : m_tasks)
    if (task.id() == id) return &task;
  return nullptr;
}

void XMLMonitorScheme::removeTaskAt(size_t index) {
  const int32_t id = m_tasks[index].id();
  m_tasks.erase(m_tasks.begin() + std::ptrdiff_t(index));
  if (m_taskCursor > index) --m_taskCursor;
  for (XMLProject& project : m_projects) project.removeItemsOfTask(id);
}

int XMLMonitorScheme::removeTask(const char* name) {
  if (!name) return 0;
  for (size_t i = 0; i < m_tasks.size(); ++i) {
    if (m_tasks[i].name() != name) continue;
    removeTaskAt(i);
    return 0;
  }
  return -1;
}

int XMLMonitorScheme::removeTaskById(int32_t id) {
  for (size_t i = 0; i < m_tasks.size(); ++i) {
    if (m_tasks[i].id() != id) continue;
    removeTaskAt(i);
    return 0;
  }
  return -1;
}

XMLTask* XMLMonitorScheme::firstTask() {
  m_taskCursor = 0;
  return nextTask();
}

XMLTask* XMLMonitorScheme::nextTask() {
  return m_taskCursor < m_tasks.size() ? &m_tasks[m_taskCursor++] : nullptr;
}

void XMLMonitorScheme::clearTasks() {
  m_tasks.clear();
  m_taskCursor = 0;
  m_idCreator = 0;
}

// ---- Projects ------------------------------------------------------------------

XMLProject* XMLMonitorScheme::addProject(const char* name) {
  if (!name) return nullptr;
  return &m_projects.emplace_back(name);
}

int XMLMonitorScheme::insertProject(const XMLProject* project) {
  if (!project) return -1;
  m_projects.push_back(*project);
  return 0;
}

bool XMLMonitorScheme::hasProject(const char* name) const {
  if (!name) return false;
  for (const XMLProject& project : m_projects)
    if (project.name() == name) return true;
  return false;
}

XMLProject* XMLMonitorScheme::findProject(const char* name) {
  if (!name) return nullptr;
  for (XMLProject& project : m_projects)
    if (project.name() == name) return &project;
  return nullptr;
}

int XMLMonitorScheme::removeProject(const char* name) {
  if (!name) return -1;
  for (size_t i = 0; i < m_projects.size(); ++i) {
    if (m_projects[i].name() != name) continue;
    m_projects.erase(m_projects.begin() + std::ptrdiff_t(i));
    if (m_projectCursor > i) --m_projectCursor;
    break;
  }
  return 0;
}

XMLProject* XMLMonitorScheme::firstProject() {
  m_projectCursor = 0;
  return nextProject();
}

XMLProject* XMLMonitorScheme::nextProject() {
  return m_projectCursor < m_projects.size() ? &m_projects[m_projectCursor++] : nullptr;
}

void XMLMonitorScheme::clearProjects() {
  m_projects.clear();
  m_projectCursor = 0;
}
