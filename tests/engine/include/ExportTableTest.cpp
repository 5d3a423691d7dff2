// libKelmClient.so exports exactly the functions that the public header
// declares: each under its exact (unmangled) name, and nothing else, so
// neither the engine's classes nor the platform libraries linked into it
// leak out (a version script and hidden visibility see to that).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::set<std::string> declaredExports() {
  std::ifstream in(KELM_CLIENT_HEADER);
  std::stringstream text;
  text << in.rdbuf();
  const std::string header = text.str();
  // "KELM_API <result type> <name>(" where the declaration may span lines.
  static const std::regex decl(R"(KELM_API\s+[A-Za-z_][\w\s]*?\**\s*\b([A-Za-z_]\w*)\s*\()");
  std::set<std::string> names;
  for (auto it = std::sregex_iterator(header.begin(), header.end(), decl); it != std::sregex_iterator(); ++it)
    names.insert((*it)[1].str());
  return names;
}

// Names of the library's defined dynamic symbols, as nm lists them.
std::set<std::string> exportedSymbols() {
  const std::string command = std::string(KELM_NM) + " -D --defined-only " + KELM_CLIENT_LIBRARY;
  std::set<std::string> names;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return names;
  char line[1024];
  while (std::fgets(line, sizeof line, pipe)) {
    std::istringstream fields(line);
    std::string address, type, name;
    // "<address> <type> <name>"; a name may carry a version after '@'.
    if (!(fields >> address >> type >> name)) continue;
    // A lower-case type is a local symbol: the linker keeps a few that the
    // version script made local in the dynamic table, but nothing outside
    // can bind to them. 'u' (unique) is global and counts.
    if (std::islower(static_cast<unsigned char>(type[0])) && type[0] != 'u') continue;
    names.insert(name.substr(0, name.find('@')));
  }
  pclose(pipe);
  return names;
}

std::string listOf(const std::set<std::string>& names) {
  std::string text;
  for (const auto& n : names) text += "\n  " + n;
  return text;
}

}  // namespace

TEST(ExportTable, HeaderParserFindsTheExportsOfEveryFamily) {
  const std::set<std::string> names = declaredExports();
  for (const char* name :
       {"Kelm_Client_Init", "Kelm_Client_UnInit", "Kelm_Client_GetLocalDeviceList",
        "Kelm_CLient_OpenAudioRecord", "Kelm_Client_PasuePlayback", "Kelm_Client_CheckUpdara",
        "Kelm_Client_ClearDevLog", "AddPrivateHead", "AddPrivateHead1"})
    EXPECT_EQ(names.count(name), 1u) << name;
}

TEST(ExportTable, ExportedSymbolsAreExactlyTheHeadersFunctions) {
  const std::set<std::string> declared = declaredExports();
  const std::set<std::string> exported = exportedSymbols();
  ASSERT_FALSE(exported.empty()) << "nm listed nothing for " << KELM_CLIENT_LIBRARY;
  std::set<std::string> missing, extra;
  for (const auto& n : declared)
    if (!exported.count(n)) missing.insert(n);
  for (const auto& n : exported)
    if (!declared.count(n)) extra.insert(n);
  EXPECT_TRUE(missing.empty()) << "declared but not exported:" << listOf(missing);
  EXPECT_TRUE(extra.empty()) << "exported but not declared:" << listOf(extra);
}

TEST(ExportTable, EveryExportResolvesByNameAtRunTime) {
  void* library = dlopen(KELM_CLIENT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  // The library stays loaded: its threads and singletons are not ours to end here.
  for (const std::string& name : declaredExports())
    EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name << " does not resolve";
}
