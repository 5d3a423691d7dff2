// One INI file (config.ini and the per-user copies) shared by the engine, the
// program and the record-plan service.
//
// Group and key names match case-insensitively, as Windows' profile functions
// do; a group may appear in several sections of the file, which read as one
// (the first occurrence of a key wins). Values are UTF-8 text. Every read
// parses the file as it is on disk and every write is a key-level
// read-modify-write under a lock file, so two processes that change different
// keys of one file do not undo each other.
//
// A write changes only the lines of the keys it writes: every other line
// (comments, unknown groups, other keys, legacy text in another encoding, its
// own line end) keeps its bytes exactly. Writing a key with the value it
// already has changes nothing at all.
//
// Any thread may use any method; the object holds only the path.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class IniFile {
 public:
  explicit IniFile(QString path);

  const QString& path() const { return m_path; }

  bool contains(const QString& group, const QString& key) const;
  // The text of the key; nullopt when the group or key is missing.
  std::optional<QString> find(const QString& group, const QString& key) const;
  QString value(const QString& group, const QString& key, const QString& defaultValue = QString()) const;
  int intValue(const QString& group, const QString& key, int defaultValue) const;
  // "true", "yes", "on" and non-zero numbers are true; "false", "no", "off"
  // and 0 are false; anything else gives the default.
  bool boolValue(const QString& group, const QString& key, bool defaultValue) const;

  // Writes one key (creating the file, the group and the key as needed).
  // False, with the file untouched, when a name or the value cannot be
  // written so that it reads back (isWritableName, line breaks in the value),
  // when the lock cannot be taken, or when the file cannot be read or saved.
  bool setValue(const QString& group, const QString& key, const QString& value);
  bool setValue(const QString& group, const QString& key, int value);
  bool setValue(const QString& group, const QString& key, bool value);
  // Writes one key only when allow() accepts its current text (nullopt when
  // the key is missing). The check and the write hold the writers' lock
  // together, so no other writer slips in between.
  enum class Outcome { Written, Refused, Failed };
  Outcome setValueIf(const QString& group, const QString& key, const QString& value,
                     const std::function<bool(const std::optional<QString>& current)>& allow);
  // Several keys of one group in one read-modify-write.
  bool setValues(const QString& group, const QList<QPair<QString, QString>>& values);
  // Removes every line of the key in every section of the group. True when
  // the key is gone afterwards (also when it never existed).
  bool removeKey(const QString& group, const QString& key);

  QStringList groups() const;
  QStringList keys(const QString& group) const;

  // Whether a group or key name can be written and read back: not blank, no
  // line break, none of "[", "]" and "=", and not starting with ";" or "#"
  // (such a line would be a comment) or a byte order mark.
  static bool isWritableName(const QString& name);

 private:
  QString m_path;
};
