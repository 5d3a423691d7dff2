// One INI file (config.ini and the per-user copies) shared by the engine, the
// program and the record-plan service.
//
// Group and key names match case-insensitively, as Windows' profile functions
// do; values are UTF-8 text. Every read parses the file as it is on disk and
// every write is a key-level read-modify-write under a lock file, so two
// processes that change different keys of one file do not undo each other.
// Lines the class does not change (comments, unknown groups, other keys, the
// spelling of names) are kept as they are. Any thread may use any method.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

class IniFile {
 public:
  explicit IniFile(QString path);

  const QString& path() const { return m_path; }

  bool contains(const QString& group, const QString& key) const;
  // The raw text of the key; nullopt when the group or key is missing.
  std::optional<QString> find(const QString& group, const QString& key) const;
  QString value(const QString& group, const QString& key, const QString& defaultValue = QString()) const;
  int intValue(const QString& group, const QString& key, int defaultValue) const;
  // "true", "yes", "on" and non-zero numbers are true; "false", "no", "off"
  // and 0 are false; anything else gives the default.
  bool boolValue(const QString& group, const QString& key, bool defaultValue) const;

  // Writes one key (creating the file, the group and the key as needed).
  // False when the names or the value cannot be written (line breaks, "]" or
  // "=" in a name), the lock cannot be taken or the file cannot be saved.
  bool setValue(const QString& group, const QString& key, const QString& value);
  bool setValue(const QString& group, const QString& key, int value);
  bool setValue(const QString& group, const QString& key, bool value);
  // Several keys of one group in one read-modify-write.
  bool setValues(const QString& group, const QList<QPair<QString, QString>>& values);
  // True when the key is gone afterwards (also when it never existed).
  bool removeKey(const QString& group, const QString& key);

  QStringList groups() const;
  QStringList keys(const QString& group) const;

 private:
  QString m_path;
};
