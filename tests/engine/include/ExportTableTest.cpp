// The program finds every export by name in libKelmClient.so. Each function
// declared in the public header must be visible there under its exact
// (unmangled) name, and the engine's own classes must stay hidden.
#include <dlfcn.h>
#include <gtest/gtest.h>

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

class ExportTable : public testing::Test {
 protected:
  void SetUp() override {
    m_library = dlopen(KELM_CLIENT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_library, nullptr) << dlerror();
  }
  // The library stays loaded: its threads and singletons are not ours to end here.
  void* m_library = nullptr;
};

TEST_F(ExportTable, HeaderParserFindsTheExportsOfEveryFamily) {
  const std::set<std::string> names = declaredExports();
  for (const char* name : {"Kelm_Client_Init", "Kelm_Client_UnInit", "Kelm_Client_GetLocalDeviceList",
                           "Kelm_CLient_OpenAudioRecord", "Kelm_Client_PasuePlayback",
                           "Kelm_Client_CheckUpdara", "AddPrivateHead", "AddPrivateHead1"})
    EXPECT_EQ(names.count(name), 1u) << name;
}

TEST_F(ExportTable, EveryDeclaredExportIsVisibleByName) {
  for (const std::string& name : declaredExports())
    EXPECT_NE(dlsym(m_library, name.c_str()), nullptr) << name << " is not exported";
}

TEST_F(ExportTable, EngineInternalsAreHidden) {
  // CDataCenter::Instance() and CClientCore::Instance(), as the compiler names them.
  for (const char* name : {"_ZN11CDataCenter8InstanceEv", "_ZN11CClientCore8InstanceEv"})
    EXPECT_EQ(dlsym(m_library, name), nullptr) << name << " leaks out of the library";
}

}  // namespace
