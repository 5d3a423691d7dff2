// The renames of one restore, kept so that a failure part way can put every
// file back where it was. Each rename goes through an injectable step (the
// system's rename(2) by default) so a test can fail any one of them.
// Threads: one at a time.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class RenameJournal {
 public:
  // Renames from to to, replacing to; false when it failed.
  using Step = std::function<bool(const QString& from, const QString& to)>;

  explicit RenameJournal(Step step = {});

  // Renames and remembers it; false (nothing remembered) when it failed.
  bool move(const QString& from, const QString& to);
  // Moves an existing file aside to path + suffix, to be deleted by
  // discardAside() or put back by undo(); true when there is nothing to move,
  // false for a folder or when something already lies at path + suffix.
  bool moveAside(const QString& path);
  // Reverses every remembered rename, the last first; the paths that could
  // not be put back (their files stay where the restore left them).
  QStringList undo();
  // Deletes the files moved aside: the restore is complete.
  void discardAside();

  static const char* const kAsideSuffix;

 private:
  struct Move {
    QString from;
    QString to;
  };
  Step m_step;
  std::vector<Move> m_moves;
  QStringList m_aside;
};
