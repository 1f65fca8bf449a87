// The folder hosts file a class's presets in, and the metadata they give them.
#include <gtest/gtest.h>

#include <string>

#include "host/class_presets.h"
#include "host/loaded_module.h"
#include "tested_paths.h"

using namespace vst3host;

namespace {

// One row of the table: the two vendors and the class name go into the descriptions, folder is the
// exact path expected back.
struct Folder {
  const char* name;
  std::string factoryVendor;
  std::string classVendor;
  std::string className;
  std::string folder;
};
// gtest finds this by argument-dependent lookup, so a failing case prints its name instead of the
// struct's raw bytes.
void PrintTo(const Folder& f, std::ostream* os) { *os << f.name; }

// The slash in folder is the one separator between vendor and class name, so a slash inside either
// name has to be replaced. Each reserved character becomes its own underscore with no merging: the
// nine of ReservedOnly give nine underscores, and the class name "//" gives two.
const Folder folders[] = {
    {"ClassVendor", "Factory", "Class vendor", "Filter", "Class vendor/Filter"},
    {"FactoryVendorWhenTheClassHasNone", "Factory", "", "Filter", "Factory/Filter"},
    {"EveryReservedCharacter", "A\\B*C?D", "", "E/F:G<H>I|J\"K", "A_B_C_D/E_F_G_H_I_J_K"},
    {"ReservedOnly", "\\*?/:<>|\"", "", "//", "_________/__"},
    {"OthersKept", "Caf\xC3\xA9 & Co.", "", "1st-order (mono) 'x' #2 [a]",
     "Caf\xC3\xA9 & Co./1st-order (mono) 'x' #2 [a]"},
};

class PresetFolder : public ::testing::TestWithParam<Folder> {};

// Only the vendors and the class name are filled in; the other fields keep their defaults.
TEST_P(PresetFolder, IsTheVendorAndTheClassNameEachAsOneFolderName) {
  FactoryDescription factory;
  factory.vendor = GetParam().factoryVendor;
  ClassDescription c;
  c.vendor = GetParam().classVendor;
  c.name = GetParam().className;
  EXPECT_EQ(presetFolderOf(factory, c), GetParam().folder);
}

// The row's name becomes the test's suffix, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(, PresetFolder, ::testing::ValuesIn(folders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PresetFolderOfTheBundle, IsTheFactorysVendorAndTheEffectsName) {
  const LoadedModule module(testedBundle());
  const FactoryDescription factory = describeFactory(module.factory());
  const ClassDescription* effect = processorClassOf(factory);
  // Stops here on null, because the lines below dereference the pointer.
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(presetFolderOf(factory, *effect), "Halvane/Zelkor 1st-order multimode filter example");
  const PresetMetadata metadata = presetMetadataOf(*effect, "Dark");
  // The preset's own name is the caller's argument; plug-in name and category are taken from the
  // class.
  EXPECT_EQ(metadata.name, "Dark");
  EXPECT_EQ(metadata.pluginName, "Zelkor 1st-order multimode filter example");
  EXPECT_EQ(metadata.category, "Fx|Filter");
}

}  // namespace
