// DllMain on a real load under the Windows loader: the paths the attach
// computes from the DLL's own file, with backslashes, and the count of attaches
// and detaches. Each test loads its own copy of the probe, laid out as a bundle
// under the temporary directory, so no state carries over between tests.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "host/module_flavour.h"
#include "host/shared_library.h"

using namespace vst3host;

namespace fs = std::filesystem;

namespace {

class WindowsProbeBundle : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    root = std::string(temp) + "quorvel-entry-" + std::to_string(GetCurrentProcessId()) + "-" + test->name();
    bundle = root + "\\quorvel.vst3";
    binaryDirectory = bundle + "\\Contents\\" + windowsFlavour.binaryDirectory;
    fs::create_directories(binaryDirectory);
    fs::create_directories(bundle + "\\Contents\\Resources");
    fs::copy_file(QUORVEL_PATHS_PROBE, binaryDirectory + "\\quorvel" + windowsFlavour.suffix);
  }

  void TearDown() override {
    if (module != nullptr) shared_library::close(module);
    fs::remove_all(root);
  }

  void load() {
    module = shared_library::open(binaryDirectory + "\\quorvel" + windowsFlavour.suffix);
    ASSERT_NE(module, nullptr) << shared_library::lastError();
    dllMain = shared_library::function<BOOL(WINAPI*)(HINSTANCE, DWORD, LPVOID)>(module, "DllMain");
    refs = shared_library::function<int (*)()>(module, "probeRefs");
    bindir = shared_library::function<const char* (*)()>(module, "probeBindir");
    datadir = shared_library::function<const char* (*)()>(module, "probeDatadir");
    setPaths = shared_library::function<bool (*)(char*)>(module, "probeSetModulePaths");
    ASSERT_TRUE(dllMain && refs && bindir && datadir && setPaths);
  }

  std::string root, bundle, binaryDirectory;
  void* module = nullptr;
  BOOL(WINAPI* dllMain)(HINSTANCE, DWORD, LPVOID) = nullptr;
  int (*refs)() = nullptr;
  const char* (*bindir)() = nullptr;
  const char* (*datadir)() = nullptr;
  bool (*setPaths)(char*) = nullptr;
};

TEST_F(WindowsProbeBundle, AttachFindsTheDllDirectoryAndTheResourcesWithBackslashes) {
  load();
  EXPECT_EQ(refs(), 1);
  EXPECT_EQ(std::string(bindir()), binaryDirectory);
  EXPECT_EQ(std::string(datadir()), bundle + "\\Contents\\Resources");
}

TEST_F(WindowsProbeBundle, OnlyTheLastDetachReleasesThePaths) {
  load();
  const char* firstBindir = bindir();
  EXPECT_EQ(dllMain(static_cast<HINSTANCE>(module), DLL_PROCESS_ATTACH, nullptr), TRUE);
  EXPECT_EQ(refs(), 2);
  EXPECT_EQ(bindir(), firstBindir) << "a later attach computes nothing";
  EXPECT_EQ(dllMain(static_cast<HINSTANCE>(module), DLL_PROCESS_DETACH, nullptr), TRUE);
  EXPECT_EQ(refs(), 1);
  EXPECT_EQ(std::string(bindir()), binaryDirectory) << "still held";
}

TEST_F(WindowsProbeBundle, ThreadAttachAndDetachChangeNothing) {
  load();
  for (DWORD reason : {DWORD{DLL_THREAD_ATTACH}, DWORD{DLL_THREAD_DETACH}}) {
    EXPECT_EQ(dllMain(static_cast<HINSTANCE>(module), reason, nullptr), TRUE) << reason;
    EXPECT_EQ(refs(), 1) << reason;
  }
}

// The rule on given paths: only backslashes separate, and two are needed.
TEST_F(WindowsProbeBundle, PathsAreCutAtBackslashes) {
  load();
  struct Case {
    const char* modulePath;
    const char* bindir;  // null: the path is refused
    const char* datadir;
  };
  const Case cases[] = {
      {"C:\\P\\quorvel.vst3\\Contents\\x86_64-win\\quorvel.vst3", "C:\\P\\quorvel.vst3\\Contents\\x86_64-win",
       "C:\\P\\quorvel.vst3\\Contents\\Resources"},
      {"C:\\x\\quorvel.vst3", "C:\\x", "C:\\Resources"},
      // Refused: the first frees the bindir it copied, the second copies none.
      {"C:\\quorvel.vst3", nullptr, nullptr},
      {"C:/P/x/quorvel.vst3", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const bool set = setPaths(_strdup(c.modulePath));
    EXPECT_EQ(set, c.bindir != nullptr) << c.modulePath;
    if (c.bindir != nullptr) {
      EXPECT_STREQ(bindir(), c.bindir);
      EXPECT_STREQ(datadir(), c.datadir);
    } else {
      EXPECT_EQ(bindir(), nullptr) << c.modulePath;
    }
  }
}

}  // namespace
