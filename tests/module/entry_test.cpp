// Module entry and exit on a real load: the paths the first entry computes,
// the count of entries, and the exits. Each test loads its own copy of a probe
// build laid out as a bundle, so no state carries over between tests.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class ProbeBundle : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quorvel-entry-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = fs::canonical(pattern);
    bundle = root / "real" / "quorvel.vst3";
    fs::create_directories(bundle / "Contents" / "x86_64-linux");
    fs::create_directories(bundle / "Contents" / "Resources");
    fs::copy_file(QUORVEL_PATHS_PROBE, bundle / "Contents" / "x86_64-linux" / "quorvel.so");
  }

  void TearDown() override {
    if (handle != nullptr) dlclose(handle);
    fs::remove_all(root);
  }

  void load(const fs::path& moduleFile) {
    handle = dlopen(moduleFile.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    entry = reinterpret_cast<bool (*)(void*)>(dlsym(handle, "ModuleEntry"));
    exit = reinterpret_cast<bool (*)()>(dlsym(handle, "ModuleExit"));
    refs = reinterpret_cast<int (*)()>(dlsym(handle, "probeRefs"));
    bindir = reinterpret_cast<const char* (*)()>(dlsym(handle, "probeBindir"));
    datadir = reinterpret_cast<const char* (*)()>(dlsym(handle, "probeDatadir"));
    setPaths = reinterpret_cast<bool (*)(char*)>(dlsym(handle, "probeSetModulePaths"));
    getFactory = reinterpret_cast<void* (*)()>(dlsym(handle, "GetPluginFactory"));
    ASSERT_TRUE(entry && exit && refs && bindir && datadir && setPaths && getFactory);
  }

  fs::path moduleFile() const { return bundle / "Contents" / "x86_64-linux" / "quorvel.so"; }

  fs::path root, bundle;
  void* handle = nullptr;
  bool (*entry)(void*) = nullptr;
  bool (*exit)() = nullptr;
  int (*refs)() = nullptr;
  const char* (*bindir)() = nullptr;
  const char* (*datadir)() = nullptr;
  bool (*setPaths)(char*) = nullptr;
  void* (*getFactory)() = nullptr;
};

TEST_F(ProbeBundle, FirstEntryFindsTheModuleDirectoryAndTheResources) {
  load(moduleFile());
  ASSERT_TRUE(entry(handle));
  EXPECT_EQ(refs(), 1);
  EXPECT_EQ(std::string(bindir()), (bundle / "Contents" / "x86_64-linux").string());
  EXPECT_EQ(std::string(datadir()), (bundle / "Contents" / "Resources").string());
  EXPECT_TRUE(exit());
  EXPECT_EQ(refs(), 0);
}

TEST_F(ProbeBundle, SymbolicLinkToTheBundleIsResolved) {
  const fs::path link = root / "linked.vst3";
  fs::create_directory_symlink(bundle, link);
  load(link / "Contents" / "x86_64-linux" / "quorvel.so");
  ASSERT_TRUE(entry(handle));
  EXPECT_EQ(std::string(bindir()), (bundle / "Contents" / "x86_64-linux").string());
  EXPECT_EQ(std::string(datadir()), (bundle / "Contents" / "Resources").string());
  EXPECT_TRUE(exit());
}

TEST_F(ProbeBundle, OnlyTheLastOfTwoExitsReleasesThePaths) {
  load(moduleFile());
  ASSERT_TRUE(entry(handle));
  const char* firstBindir = bindir();
  ASSERT_TRUE(entry(handle));
  EXPECT_EQ(refs(), 2);
  EXPECT_EQ(bindir(), firstBindir) << "a later entry computes nothing";
  EXPECT_TRUE(exit());
  EXPECT_EQ(refs(), 1);
  EXPECT_EQ(std::string(bindir()), (bundle / "Contents" / "x86_64-linux").string()) << "still held";
  // The exit that releases the paths succeeded too, so it answers true.
  EXPECT_TRUE(exit());
  EXPECT_EQ(refs(), 0);
}

TEST_F(ProbeBundle, ExitWithoutEntryOnlyCounts) {
  load(moduleFile());
  EXPECT_TRUE(exit());
  EXPECT_EQ(refs(), -1);
  EXPECT_EQ(bindir(), nullptr);
  ASSERT_TRUE(entry(handle));
  EXPECT_EQ(refs(), 0);
  EXPECT_EQ(bindir(), nullptr) << "an entry that only counts back up computes no paths";
}

TEST_F(ProbeBundle, FactoryIsTheSameBeforeDuringAndAfterEntries) {
  load(moduleFile());
  void* before = getFactory();
  ASSERT_NE(before, nullptr);
  ASSERT_TRUE(entry(handle));
  EXPECT_EQ(getFactory(), before);
  EXPECT_TRUE(exit());
  EXPECT_EQ(getFactory(), before);
}

TEST_F(ProbeBundle, PathWithFewerThanTwoSeparatorsFailsAndKeepsNothing) {
  load(moduleFile());
  for (const char* path : {"quorvel.so", "/quorvel.so"}) {
    EXPECT_FALSE(setPaths(strdup(path))) << path;
    EXPECT_EQ(bindir(), nullptr) << path;
  }
  ASSERT_TRUE(setPaths(strdup("/x/quorvel.so")));
  EXPECT_STREQ(bindir(), "/x");
  EXPECT_STREQ(datadir(), "/Resources");
  // Set directly rather than by an entry, so no exit releases them.
  std::free(const_cast<char*>(bindir()));
  std::free(const_cast<char*>(datadir()));
}

}  // namespace
