// The host library's moduleinfo.json writer against the JSON library's dump(2)
// of the same document: the same bytes for text that needs escaping and for
// any flags and counts, and no document where a text is not UTF-8, which the
// JSON library refuses too.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "abi/constants.h"
#include "host/factory_info.h"
#include "host/loaded_module.h"
#include "host/module_info.h"

using namespace vst3host;

namespace {

using Json = nlohmann::ordered_json;

// Throws nlohmann::json::type_error for text that is not UTF-8.
std::string libraryDocument(const std::string& name, const std::string& version, const FactoryDescription& f) {
  // An explicit array, since a default Json is null: a factory without classes must dump as [], as
  // the NoClasses case demands, and so must the sub-categories of a class that has none.
  Json classes = Json::array();
  for (const ClassDescription& c : f.classes) {
    Json subCategories = Json::array();
    std::istringstream parts(c.subCategories);
    // getline keeps empty parts, so they are skipped by hand: "|Fx||x|" splits into "", "Fx", ""
    // and "x" and leaves ["Fx", "x"]. The closing '|' yields no further part.
    for (std::string part; std::getline(parts, part, '|');)
      if (!part.empty()) subCategories.push_back(part);
    // Json is the ordered type, so the keys are dumped in the order they stand here. The
    // comparison is byte for byte, which makes this order part of what is tested: a key moved here
    // no longer matches the writer.
    classes.push_back({{"CID", c.cid},
                       {"Category", c.category},
                       {"Name", c.name},
                       {"Vendor", c.vendor.empty() ? f.vendor : c.vendor},
                       {"Version", c.version},
                       {"SDKVersion", c.sdkVersion},
                       {"Sub Categories", subCategories},
                       {"Class Flags", c.classFlags},
                       {"Cardinality", c.cardinality},
                       {"Snapshots", Json::array()}});
  }
  const Json document = {
      {"Name", name},
      {"Version", version},
      {"Factory Info",
       {{"Vendor", f.vendor},
        {"URL", f.url},
        {"E-Mail", f.email},
        {"Flags",
         {{"Unicode", (f.flags & Steinberg_PFactoryInfo_kUnicode) != 0},
          {"Classes Discardable", (f.flags & Steinberg_PFactoryInfo_kClassesDiscardable) != 0},
          {"Component Non Discardable", (f.flags & Steinberg_PFactoryInfo_kComponentNonDiscardable) != 0}}}}},
      {"Compatibility", Json::array()},
      {"Classes", classes}};
  // Text that is not UTF-8 throws here, since dump's default error handler is the strict one. dump
  // ends without a newline, so the one that closes the document is added.
  return document.dump(2) + "\n";
}

struct Case {
  const char* name;
  std::string text;  // in every text field
  std::int32_t factoryFlags = 0;
  std::int32_t cardinality = 0;
  std::uint32_t classFlags = 0;
  int classCount = 2;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Two classes: the first leaves its vendor to the factory's; the text stands
// among sub-categories with empty ones around it.
FactoryDescription describedBy(const Case& c) {
  FactoryDescription f{c.text, c.text, c.text, c.factoryFlags, {}};
  for (int i = 0; i < c.classCount; ++i) {
    ClassDescription k;
    k.cid = "5A1C0E7B3F9D4B268E41C7A30D6B92F5";
    k.category = c.text;
    k.name = c.text;
    k.cardinality = c.cardinality;
    k.vendor = i == 0 ? "" : c.text;
    k.version = c.text;
    k.sdkVersion = c.text;
    // For the text "x" the first class gets "|Fx||x|", so leading, doubled and trailing separators
    // all occur. The second gets the text bare, which for the empty text means no sub-categories
    // at all.
    k.subCategories = i == 0 ? "|Fx||" + c.text + "|" : c.text;
    k.classFlags = c.classFlags;
    f.classes.push_back(k);
  }
  return f;
}

// OtherControls gives its length because a string built from the bare literal would end at the
// leading zero byte. ExtremeCounts puts INT32_MIN in the cardinality and sets all 32 bits of the
// class flags, so printing either with the wrong signedness shows up.
const Case written[] = {
    {"Plain", "Halvane"},
    {"Empty", ""},
    {"QuoteAndBackslash", "say \"hi\" \\ now"},
    {"ShortEscapes", "\b\f\n\r\t"},
    {"OtherControls", std::string("\x00\x01\x1f", 3)},
    {"DeleteAndSlash", "\x7f/"},
    {"TwoThreeAndFourBytes", "\xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E"},
    {"HighestCodePoint", "\xF4\x8F\xBF\xBF"},
    {"AllFactoryFlags", "x", -1},
    {"UnicodeOnly", "x", Steinberg_PFactoryInfo_kUnicode},
    {"DiscardableFlags", "x",
     Steinberg_PFactoryInfo_kClassesDiscardable | Steinberg_PFactoryInfo_kComponentNonDiscardable},
    {"ExtremeCounts", "x", 0, INT32_MIN, 0xFFFFFFFFu},
    {"ManyInstances", "x", 0, Steinberg_PClassInfo_kManyInstances, 1},
    {"NoClasses", "x", 0, 0, 0, 0},
};

// BeyondU10FFFF lies just past HighestCodePoint in the table above, so the two hold the upper
// limit from both sides.
const Case notUtf8[] = {
    {"LoneContinuation", "a\x80"},  {"OverlongSlash", "\xC0\xAF"},         {"OverlongThreeBytes", "\xE0\x80\xAF"},
    {"Surrogate", "\xED\xA0\x80"},  {"BeyondU10FFFF", "\xF4\x90\x80\x80"}, {"CutShort", "\xE2\x82"},
    {"LeadF5", "\xF5\x80\x80\x80"},
};

class ModuleInfoWriter : public ::testing::TestWithParam<Case> {};

TEST_P(ModuleInfoWriter, WritesTheJsonLibrarysBytes) {
  const FactoryDescription f = describedBy(GetParam());
  const std::optional<std::string> text = moduleInfoJson("quorvel", GetParam().text, f);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, libraryDocument("quorvel", GetParam().text, f));
}

INSTANTIATE_TEST_SUITE_P(, ModuleInfoWriter, ::testing::ValuesIn(written),
                         [](const auto& info) { return std::string(info.param.name); });

class ModuleInfoWriterRefusal : public ::testing::TestWithParam<Case> {};

TEST_P(ModuleInfoWriterRefusal, WritesNothingForTextThatIsNotUtf8) {
  const FactoryDescription f = describedBy(GetParam());
  // The name and version are plain ASCII here, so a refusal can come only from the text in the
  // description.
  EXPECT_FALSE(moduleInfoJson("quorvel", "1.0", f).has_value());
  EXPECT_THROW(libraryDocument("quorvel", "1.0", f), nlohmann::json::type_error);
}

INSTANTIATE_TEST_SUITE_P(, ModuleInfoWriterRefusal, ::testing::ValuesIn(notUtf8),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModuleInfoFile, IsTheJsonLibrarysDumpOfTheLiveFactory) {
  std::ifstream file(std::string(QUORVEL_BUNDLE_PATH) + "/Contents/Resources/moduleinfo.json", std::ios::binary);
  ASSERT_TRUE(file) << "the build writes Contents/Resources/moduleinfo.json";
  std::stringstream content;
  content << file.rdbuf();
  LoadedModule module(QUORVEL_BUNDLE_PATH);
  const FactoryDescription f = describeFactory(module.factory());
  // The next line dereferences the result: the document's top-level version is that of the
  // processor class.
  ASSERT_NE(processorClassOf(f), nullptr);
  EXPECT_EQ(content.str(), libraryDocument("quorvel", processorClassOf(f)->version, f));
}

}  // namespace
