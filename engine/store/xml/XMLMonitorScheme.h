// A monitor scheme: live-view tasks (named layouts of up to 64 windows, each
// window listing the channels it shows) and projects (named lists of task
// items with their times), read from and written to an XML file whose path
// the caller gives to load; save writes back to that path.
//
// Each failure of load and save leaves its text in lastError(). A load
// starts from an empty scheme; a file that cannot be read is kept as it is
// (XmlFile). Window numbers from the file are checked against the task's
// slots before they reach one.
//
// Threads: none of its own; the owner guards every use. Pointers handed out
// stay valid while tasks and projects are added; a removal ends them.
#pragma once

#include <QString>
#include <cstdint>
#include <deque>
#include <string>

#include "store/xml/XMLProject.h"
#include "store/xml/XMLTask.h"
#include "store/xml/XmlFile.h"

class XMLMonitorScheme {
 public:
  static constexpr size_t kErrorBytes = 1023;

  // 0, -101 no path, -102 missing or refused, -201 no MonitorScheme root,
  // -202 a required attribute is missing (what was read before it stays).
  int load(const QString& path);
  // Writes to the path of the last load: 0, -101 none kept, -102 not written.
  int save();
  int readDocument(const tinyxml2::XMLDocument& doc);
  void buildDocument(tinyxml2::XMLDocument& doc) const;
  QString path() const { return m_path; }
  const std::string& lastError() const { return m_lastError; }
  int32_t idCreator() const { return m_idCreator; }

  // A new task with the next id and windowCount empty slots; null for no
  // name.
  XMLTask* addTask(const char* name, int32_t windowCount);
  // Appends a copy with the next id: 0, or -1 for none.
  int insertTask(const XMLTask* task);
  bool hasTask(const char* name) const;
  XMLTask* findTask(const char* name);
  XMLTask* findTaskById(int32_t id);
  // 0 for no name; -1 when no task has it; else deletes the first such task
  // and every project item that names it. 0.
  int removeTask(const char* name);
  int removeTaskById(int32_t id);
  XMLTask* firstTask();
  XMLTask* nextTask();
  // Deletes every task; the id counter starts over.
  void clearTasks();
  const std::deque<XMLTask>& tasks() const { return m_tasks; }

  // Appends a project (duplicates allowed); null for no name.
  XMLProject* addProject(const char* name);
  int insertProject(const XMLProject* project);
  bool hasProject(const char* name) const;
  XMLProject* findProject(const char* name);
  // -1 for no name; else deletes the first project of that name, if any. 0.
  int removeProject(const char* name);
  XMLProject* firstProject();
  XMLProject* nextProject();
  void clearProjects();
  const std::deque<XMLProject>& projects() const { return m_projects; }

 private:
  int fail(int result, const std::string& text);
  int missing(const char* attribute);
  int readTask(const tinyxml2::XMLElement* element);
  void removeTaskAt(size_t index);

  QString m_path;
  std::deque<XMLProject> m_projects;  // a deque: pointers stay valid as it grows
  size_t m_projectCursor = 0;
  std::deque<XMLTask> m_tasks;
  size_t m_taskCursor = 0;
  int32_t m_idCreator = 0;
  std::string m_lastError;
  XmlFile m_file;
};
