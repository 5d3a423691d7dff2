// The interface languages the program offers: one per translation file of
// the program's "translations" folder (the toolkit's own files and other
// files are skipped), English always among them.
// Threads: any.
#pragma once

#include <QString>
#include <QStringList>

namespace TranslationLanguages {
constexpr const char* kEnglish = "English";

// Language names in the folder's listing order; "English" is appended last
// when no file names it. A missing folder gives only "English".
QStringList fromFolder(const QString& folder);
// The program's translations folder.
QString programFolder();
}  // namespace TranslationLanguages
