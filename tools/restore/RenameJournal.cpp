#include "RenameJournal.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

const char* const RenameJournal::kAsideSuffix = ".restore-old";

namespace {
bool systemRename(const QString& from, const QString& to) {
  // rename(2) replaces the target in one step.
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}
}  // namespace

RenameJournal::RenameJournal(Step step) : m_step(step ? std::move(step) : Step(&systemRename)) {}

bool RenameJournal::move(const QString& from, const QString& to) {
  if (!m_step(from, to)) return false;
  m_moves.push_back({from, to});
  return true;
}

bool RenameJournal::moveAside(const QString& path) {
  // A link is moved as the link: exists() would follow it.
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) return true;
  // A folder in a file's place is not ours to move; an earlier file aside
  // may be the only copy of an original.
  const QString aside = path + QLatin1String(kAsideSuffix);
  const QFileInfo earlier(aside);
  if ((info.isDir() && !info.isSymLink()) || earlier.exists() || earlier.isSymLink()) return false;
  if (!move(path, aside)) return false;
  m_aside << aside;
  return true;
}

QStringList RenameJournal::undo() {
  QStringList stranded;
  for (auto it = m_moves.rbegin(); it != m_moves.rend(); ++it)
    if (!m_step(it->to, it->from)) stranded << it->from;
  m_moves.clear();
  m_aside.clear();
  return stranded;
}

void RenameJournal::discardAside() {
  for (const QString& aside : m_aside) QFile::remove(aside);
  m_aside.clear();
  m_moves.clear();
}
