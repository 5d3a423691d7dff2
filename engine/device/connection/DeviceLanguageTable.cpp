#include "device/connection/DeviceLanguageTable.h"

namespace {
struct LanguageCode {
  const char* name;
  int code;
};

const LanguageCode kLanguages[] = {
    {"English", 0},        {"SimpChinese", 1}, {"TradChinese", 2}, {"Italian", 3},    {"Spanish", 4},
    {"Japanese", 5},       {"Russian", 6},     {"French", 7},      {"German", 8},     {"Portugal", 9},
    {"Turkey", 10},        {"Poland", 11},     {"Romanian", 12},   {"Hungarian", 13}, {"Suomi", 14},
    {"Korean", 16},        {"Farsi", 17},      {"Thai", 19},       {"Greek", 20},     {"Brazilian", 23},
    {"Portugues(Br)", 23}, {"Hebrew", 24},     {"Arabic", 26},     {"Czech", 28},     {"Bulgarian", 29},
};
}  // namespace

int DeviceLanguageTable::code(const QString& name) {
  for (const auto& l : kLanguages) {
    if (name == QLatin1String(l.name)) return l.code;
  }
  return 0;
}
