// The moduleinfo.json that the build wrote into the bundle, against the
// factory's live answers.
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "abi/result.h"
#include "contract/quorvel_contract.h"
#include "host/loaded_module.h"
#include "host/uid_text.h"
#include "host/utf16_text.h"
#include "tool_run.h"

using namespace vst3host;

namespace {

using Json = nlohmann::json;

// Field by field, as the module-info validation compares them. A factory
// that offers IPluginFactory3 is read through getClassInfoUnicode, as hosts
// read it: its UTF-16 name, version and SDK version, not the 8-bit ones of
// getClassInfo2.
TEST(HostModuleInfo, TheBundlesFileMatchesTheFactory) {
  std::ifstream file(std::string(QUORVEL_BUNDLE_PATH) + "/Contents/Resources/moduleinfo.json");
  ASSERT_TRUE(file) << "the build writes Contents/Resources/moduleinfo.json";
  const Json info = Json::parse(file);

  LoadedModule module(QUORVEL_BUNDLE_PATH);
  Steinberg_IPluginFactory3* factory = module.factory();
  Steinberg_PFactoryInfo f{};
  ASSERT_EQ(factory->lpVtbl->getFactoryInfo(factory, &f), Steinberg_kResultOk);
  EXPECT_EQ(info["Name"], "quorvel");
  EXPECT_EQ(info["Factory Info"]["Vendor"], f.vendor);
  EXPECT_EQ(info["Factory Info"]["URL"], f.url);
  EXPECT_EQ(info["Factory Info"]["E-Mail"], f.email);
  EXPECT_EQ(info["Factory Info"]["Flags"]["Unicode"], (f.flags & 16) != 0);
  EXPECT_EQ(info["Factory Info"]["Flags"]["Classes Discardable"], (f.flags & 1) != 0);
  EXPECT_EQ(info["Factory Info"]["Flags"]["Component Non Discardable"], (f.flags & 8) != 0);

  auto* unicode = queryAs<Steinberg_IPluginFactory3>(factory, Steinberg_IPluginFactory3_iid);
  ASSERT_NE(unicode, nullptr) << "the factory offers IPluginFactory3";
  const Steinberg_int32 count = factory->lpVtbl->countClasses(factory);
  ASSERT_EQ(info["Classes"].size(), static_cast<std::size_t>(count));
  for (Steinberg_int32 i = 0; i < count; ++i) {
    Steinberg_PClassInfoW c{};
    ASSERT_EQ(unicode->lpVtbl->getClassInfoUnicode(unicode, i, &c), Steinberg_kResultOk);
    const Json& entry = info["Classes"][i];
    EXPECT_EQ(entry["CID"], uidText(c.cid));
    EXPECT_EQ(entry["Category"], c.category);
    EXPECT_EQ(entry["Name"], utf8Of(c.name));
    // The classes leave their vendor to the factory's, as hosts show it.
    EXPECT_EQ(entry["Vendor"], c.vendor[0] != 0 ? utf8Of(c.vendor) : std::string(f.vendor));
    EXPECT_EQ(entry["Version"], utf8Of(c.version));
    EXPECT_EQ(entry["SDKVersion"], utf8Of(c.sdkVersion));
    std::string joined;
    for (const Json& part : entry["Sub Categories"]) {
      if (!joined.empty()) joined += '|';
      joined += part.get<std::string>();
    }
    EXPECT_EQ(joined, c.subCategories);
    EXPECT_EQ(entry["Class Flags"], c.classFlags);
    EXPECT_EQ(entry["Cardinality"], c.cardinality);
    if (std::strcmp(c.category, "Audio Module Class") == 0) {
      EXPECT_EQ(info["Version"], utf8Of(c.version));
      EXPECT_EQ(entry["SDKVersion"], "VST 3.7.12") << "the Unicode record's text, not getClassInfo2's";
    }
  }
  unicode->lpVtbl->release(unicode);
}

// info --json: what a host's plug-in manager shows, from the live objects.
using HostInfo = ToolTest;

TEST_F(HostInfo, ShowsClassesBusesAndParametersWithTheControllersText) {
  const ToolRun r = run({"info", "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Json info = Json::parse(r.out);
  EXPECT_EQ(info["factory"]["vendor"], "Halvane");
  EXPECT_EQ(info["classes"][0]["name"], "Zelkor 1st-order multimode filter example");
  EXPECT_EQ(info["classes"][0]["subCategories"], "Fx|Filter");
  EXPECT_EQ(info["audioEffect"], info["classes"][0]["cid"]);
  for (const char* direction : {"inputs", "outputs"}) {
    ASSERT_EQ(info[direction].size(), 1u) << direction;
    EXPECT_EQ(info[direction][0]["channels"], 1) << direction;
  }
  const Json& p = info["parameters"];
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0]["id"], 0x6a566fcd);
  EXPECT_EQ(p[0]["title"], "Cutoff");
  EXPECT_EQ(p[0]["units"], "Hz");
  EXPECT_EQ(p[0]["default"], "999.99");  // the controller's text of the normalized default
  EXPECT_EQ(p[1]["default"], "1.00");
  EXPECT_EQ(p[2]["default"], "0.00");
  EXPECT_EQ(info["latencySamples"], 0);
  EXPECT_EQ(info["tailSamples"], 0);
}

// The range of each parameter, as the controller shows its ends, in both forms.
TEST_F(HostInfo, ShowsEachParametersRange) {
  const ToolRun json = run({"info", "--json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const Json p = Json::parse(json.out)["parameters"];
  ASSERT_EQ(p.size(), 3u);
  const char* const ranges[quorvel::parameterCount][2] = {{"20.00", "19999.99"}, {"-1.00", "1.00"}, {"-1.00", "1.00"}};
  for (int i = 0; i < quorvel::parameterCount; ++i) {
    EXPECT_EQ(p[i]["minimum"], ranges[i][0]) << p[i]["title"];
    EXPECT_EQ(p[i]["maximum"], ranges[i][1]) << p[i]["title"];
  }
  const ToolRun text = run({"info"});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  EXPECT_NE(text.out.find("    units: Hz\n    default: 999.99\n    minimum: 20.00\n    maximum: 19999.99\n"),
            std::string::npos)
      << text.out;
}

}  // namespace
