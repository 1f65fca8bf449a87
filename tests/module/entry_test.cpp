// Module entry and exit on a real load: the paths the first entry computes,
// the count of entries, and the exits. Each test loads its own copy of a probe
// build laid out as a bundle, so no state carries over between tests. Every
// test runs for each entry flavour built here: the system's own and, on Linux,
// the macOS pair (bundleEntry, bundleExit in Contents/MacOS/quorvel).
#include <gtest/gtest.h>
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): mkdtemp is POSIX, not <cstdlib>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "host/module_flavour.h"
#include "host/shared_library.h"

using namespace vst3host;

namespace fs = std::filesystem;

namespace {

// Copies a built probe into a throwaway bundle, loads it and drives it through function pointers
// looked up by name. A ProbeBuild ties one built file to the flavour that supplies its entry
// names, binary directory and suffix. SetUp lays out the bundle, each test then calls load with
// the path it wants the module opened by, and everything after that goes through the pointers load
// filled in. The count and the two path strings checked here live inside the module, so the order
// of entry and exit calls in a test decides what it sees.
struct ProbeBuild {
  const ModuleFlavour* flavour;
  const char* file;  // the probe as built, copied into each test's bundle
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter; without it a
// failure would show the raw bytes of two pointers.
void PrintTo(const ProbeBuild& build, std::ostream* out) { *out << build.flavour->name << " entry pair"; }

// The system's build is in the list unconditionally, so the suite has at least one parameter even
// where no macOS pair is built.
std::vector<ProbeBuild> probeBuilds() {
  std::vector<ProbeBuild> builds{{&systemFlavour, QUORVEL_PATHS_PROBE}};
#if defined(QUORVEL_BUNDLE_PATHS_PROBE)
  builds.push_back({&macosFlavour, QUORVEL_BUNDLE_PATHS_PROBE});
#endif
  return builds;
}

class ProbeBundle : public ::testing::TestWithParam<ProbeBuild> {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/quorvel-entry-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // Where /tmp is itself a link, as on macOS, the module would report the resolved path; a
    // canonical root keeps the string comparisons exact.
    root = fs::canonical(pattern);
    bundle = root / "real" / "quorvel.vst3";
    fs::create_directories(binaryDirectory());
    fs::create_directories(bundle / "Contents" / "Resources");
    fs::copy_file(GetParam().file, moduleFile());
  }

  void TearDown() override {
    if (handle != nullptr) shared_library::close(handle);
    fs::remove_all(root);
  }

  // Opening the library enters nothing: the count is still 0 afterwards, and the tests call entry
  // and exit themselves.
  void load(const fs::path& file) {
    handle = shared_library::open(file.string());
    ASSERT_NE(handle, nullptr) << shared_library::lastError();
    entry = shared_library::function<bool (*)(void*)>(handle, GetParam().flavour->entry);
    exit = shared_library::function<bool (*)()>(handle, GetParam().flavour->exit);
    refs = shared_library::function<int (*)()>(handle, "probeRefs");
    bindir = shared_library::function<const char* (*)()>(handle, "probeBindir");
    datadir = shared_library::function<const char* (*)()>(handle, "probeDatadir");
    setPaths = shared_library::function<bool (*)(char*)>(handle, "probeSetModulePaths");
    getFactory = shared_library::function<void* (*)()>(handle, "GetPluginFactory");
    ASSERT_TRUE(entry && exit && refs && bindir && datadir && setPaths && getFactory);
  }

  fs::path binaryDirectory() const { return bundle / "Contents" / GetParam().flavour->binaryDirectory; }
  fs::path moduleFile() const { return binaryDirectory() / (std::string("quorvel") + GetParam().flavour->suffix); }

  fs::path root, bundle;
  // Held from load until TearDown closes it; the function pointers below are valid only that long.
  void* handle = nullptr;
  bool (*entry)(void*) = nullptr;
  bool (*exit)() = nullptr;
  int (*refs)() = nullptr;
  const char* (*bindir)() = nullptr;
  const char* (*datadir)() = nullptr;
  bool (*setPaths)(char*) = nullptr;
  void* (*getFactory)() = nullptr;
};

TEST_P(ProbeBundle, FirstEntryFindsTheModuleDirectoryAndTheResources) {
  load(moduleFile());
  ASSERT_TRUE(entry(handle));
  EXPECT_EQ(refs(), 1);
  EXPECT_EQ(std::string(bindir()), binaryDirectory().string());
  EXPECT_EQ(std::string(datadir()), (bundle / "Contents" / "Resources").string());
  EXPECT_TRUE(exit());
  EXPECT_EQ(refs(), 0);
}

TEST_P(ProbeBundle, ExportsTheEntryPairOfItsFlavourOnly) {
  load(moduleFile());
  for (const ModuleFlavour* flavour : {&linuxFlavour, &macosFlavour}) {
    // Flavours are compared by address, so the parameter must point at one of these two objects;
    // an equal copy would make own false for both.
    const bool own = flavour == GetParam().flavour;
    EXPECT_EQ(shared_library::symbol(handle, flavour->entry) != nullptr, own) << flavour->entry;
    EXPECT_EQ(shared_library::symbol(handle, flavour->exit) != nullptr, own) << flavour->exit;
  }
}

TEST_P(ProbeBundle, SymbolicLinkToTheBundleIsResolved) {
  const fs::path link = root / "linked.vst3";
  fs::create_directory_symlink(bundle, link);
  // The part below the bundle is appended to the link, so the module is opened through linked.vst3
  // while the expected paths name real/quorvel.vst3.
  load(link / moduleFile().lexically_relative(bundle));
  ASSERT_TRUE(entry(handle));
  EXPECT_EQ(std::string(bindir()), binaryDirectory().string());
  EXPECT_EQ(std::string(datadir()), (bundle / "Contents" / "Resources").string());
  EXPECT_TRUE(exit());
}

TEST_P(ProbeBundle, OnlyTheLastOfTwoExitsReleasesThePaths) {
  load(moduleFile());
  ASSERT_TRUE(entry(handle));
  const char* firstBindir = bindir();
  ASSERT_TRUE(entry(handle));
  EXPECT_EQ(refs(), 2);
  // Compares addresses, not text: a path computed again would read the same, so only the pointer
  // tells that the first string was kept.
  EXPECT_EQ(bindir(), firstBindir) << "a later entry computes nothing";
  EXPECT_TRUE(exit());
  EXPECT_EQ(refs(), 1);
  EXPECT_EQ(std::string(bindir()), binaryDirectory().string()) << "still held";
  // The exit that releases the paths succeeded too, so it answers true.
  EXPECT_TRUE(exit());
  EXPECT_EQ(refs(), 0);
}

// The count is signed and goes 0, -1, 0 here. Paths belong to the step from 0 to 1, which this
// sequence does not reach.
TEST_P(ProbeBundle, ExitWithoutEntryOnlyCounts) {
  load(moduleFile());
  EXPECT_TRUE(exit());
  EXPECT_EQ(refs(), -1);
  EXPECT_EQ(bindir(), nullptr);
  ASSERT_TRUE(entry(handle));
  EXPECT_EQ(refs(), 0);
  EXPECT_EQ(bindir(), nullptr) << "an entry that only counts back up computes no paths";
}

TEST_P(ProbeBundle, FactoryIsTheSameBeforeDuringAndAfterEntries) {
  load(moduleFile());
  void* before = getFactory();
  ASSERT_NE(before, nullptr);
  ASSERT_TRUE(entry(handle));
  EXPECT_EQ(getFactory(), before);
  EXPECT_TRUE(exit());
  EXPECT_EQ(getFactory(), before);
}

// The last separator ends bindir, and the one before it marks where Resources is appended.
// "/x/quorvel.so" gives "/x", then an empty parent and "/Resources"; "/quorvel.so" has nothing
// left for the second cut.
TEST_P(ProbeBundle, PathWithFewerThanTwoSeparatorsFailsAndKeepsNothing) {
  load(moduleFile());
  for (const char* path : {"quorvel.so", "/quorvel.so"}) {
    // probeSetModulePaths frees its argument, so each call gets a heap copy.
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

// The flavour's name becomes the end of each test's name, so it must differ between builds and
// hold only characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Flavours, ProbeBundle, ::testing::ValuesIn(probeBuilds()),
                         [](const ::testing::TestParamInfo<ProbeBuild>& info) { return info.param.flavour->name; });

}  // namespace
