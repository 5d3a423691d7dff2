#include "core/settings/LanguageLocale.h"

#include <iterator>

namespace {
struct Entry {
  const char* name;
  QLocale::Language language;
};

// Names without a language of their own read as English.
constexpr Entry kLanguages[] = {
    {"English", QLocale::English},       {"SimpChinese", QLocale::Chinese},
    {"TradChinese", QLocale::Chinese},   {"Italian", QLocale::Italian},
    {"Spanish", QLocale::Spanish},       {"Japanese", QLocale::Japanese},
    {"Russian", QLocale::Russian},       {"French", QLocale::French},
    {"German", QLocale::German},         {"Portugal", QLocale::Portuguese},
    {"Turkey", QLocale::Turkish},        {"Poland", QLocale::Polish},
    {"Romanian", QLocale::Romanian},     {"Hungarian", QLocale::Hungarian},
    {"Korean", QLocale::Korean},         {"Thai", QLocale::Thai},
    {"Greek", QLocale::Greek},           {"Brazilian", QLocale::English},
    {"Portugues(Br)", QLocale::English}, {"Arabic", QLocale::Arabic},
    {"Czech", QLocale::Czech},           {"Bulgarian", QLocale::Bulgarian},
    {"Suomi", QLocale::English},         {"Farsi", QLocale::English},
    {"Hebrew", QLocale::Hebrew},
};
}  // namespace

namespace LanguageLocale {
QLocale toLocale(const QString& languageName) {
  for (const Entry& entry : kLanguages)
    if (languageName == QLatin1String(entry.name)) return QLocale(entry.language, QLocale::AnyTerritory);
  return QLocale(QLocale::English, QLocale::AnyTerritory);
}
}  // namespace LanguageLocale
