// No output ever damages what is there: a target that is a folder, in a
// folder that is missing, or whose writing fails midway leaves every file as
// it was, byte for byte, and no temporary file behind; an output that is an
// input is refused.
#include <filesystem>
#include <map>

#include "contract/quorvel_contract.h"
#include "host/signal.h"
#include "tool_run.h"

using namespace vst3host;

namespace {

namespace fs = std::filesystem;

struct OutputKind {
  const char* name;
  std::vector<std::string> arguments;  // "TARGET" stands for the output under test
  const char* extension;
  // Whose writing fails under the file size limit: the target's, or, for a
  // state saved after the audio, the audio's.
  const char* failing;
};

const std::vector<OutputKind> outputKinds = {
    {"Audio", {"render", "in.wav", "TARGET"}, ".wav", "TARGET"},
    {"State", {"render", "in.wav", "out.wav", "--save-state", "TARGET"}, ".state", "out.wav"},
    {"Preset", {"preset", "save", "TARGET", "--name", std::string(3000, 'n')}, ".vstpreset", "TARGET"},
    {"ModuleInfo", {"moduleinfo", "-o", "TARGET"}, ".json", "TARGET"},
    {"Plot", {"response", "--svg", "TARGET"}, ".svg", "TARGET"},
    {"Table", {"response", "--csv", "TARGET"}, ".csv", "TARGET"},
};

enum class Situation { folder, missingFolder, failsWhileWriting };
struct Case {
  OutputKind kind;
  Situation situation;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.kind.name << " " << static_cast<int>(c.situation); }

class HostOutputSafety : public ToolTest, public ::testing::WithParamInterface<Case> {
 protected:
  // Every file under the scratch folder with its size and a hash of its
  // bytes, folders as "/".
  std::map<std::string, std::string> tree() const {
    std::map<std::string, std::string> all;
    for (const auto& entry : fs::recursive_directory_iterator(path(""))) {
      const std::string name = fs::relative(entry.path(), path("")).string();
      const std::string bytes = entry.is_directory() ? "" : content(name);
      all[name] = entry.is_directory() ? "/"
                                       : std::to_string(bytes.size()) + " bytes, hash " +
                                             std::to_string(std::hash<std::string>{}(bytes));
    }
    return all;
  }
};

TEST_P(HostOutputSafety, LeavesEveryFileAsItWas) {
  const Case c = GetParam();
  writeMono("in.wav", noise(20000));
  fs::create_directory(path("dd"));
  writeText("dd/inside.txt", "the user's file\n");
  const std::string keep = std::string("keep") + c.kind.extension;
  writeText(keep, "the user's earlier output\n");
  writeText("out.wav", "an earlier render\n");

  std::string target;
  RunSetting setting;
  switch (c.situation) {
    case Situation::folder: target = "dd"; break;
    case Situation::missingFolder: target = std::string("nodir/x") + c.kind.extension; break;
    case Situation::failsWhileWriting:
      target = keep;
      setting.fileSizeLimit = 1000;
      break;
  }
  std::vector<std::string> arguments = c.kind.arguments;
  for (std::string& a : arguments)
    if (a == "TARGET") a = target;
  const std::string failing = std::string(c.kind.failing) == "TARGET" || c.situation != Situation::failsWhileWriting
                                  ? target
                                  : std::string(c.kind.failing);

  const std::map<std::string, std::string> before = tree();
  const ToolRun r = run(arguments, setting);
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("cannot write " + failing), std::string::npos) << r.err;
  if (c.situation == Situation::folder) {
    EXPECT_NE(r.err.find("it is a folder"), std::string::npos) << r.err;
  }
  EXPECT_EQ(tree(), before) << "every file as it was, and no temporary file left";
}

std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (const OutputKind& k : outputKinds)
    for (Situation s : {Situation::folder, Situation::missingFolder, Situation::failsWhileWriting})
      // A folder is where render puts its outputs under the inputs' names.
      if (!(std::string(k.name) == "Audio" && s == Situation::folder)) cases.push_back({k, s});
  return cases;
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  constexpr const char* situations[] = {"TargetIsAFolder", "FolderMissing", "FailsWhileWriting"};
  return std::string(info.param.kind.name) + situations[static_cast<int>(info.param.situation)];
}

INSTANTIATE_TEST_SUITE_P(, HostOutputSafety, ::testing::ValuesIn(allCases()), caseName);

// A render that fails late, at its second output, leaves the first output's
// earlier file as it was.
using HostLateFailure = ToolTest;

TEST_F(HostLateFailure, AStateThatCannotBeWrittenKeepsTheEarlierRender) {
  writeMono("in.wav", noise(2000));
  writeText("keep.wav", "the user's earlier render\n");
  const ToolRun r = run({"render", "in.wav", "keep.wav", "--save-state", "nodir/s.state"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot write nodir/s.state"), std::string::npos) << r.err;
  EXPECT_EQ(content("keep.wav"), "the user's earlier render\n");
  EXPECT_EQ(files(), (std::vector<std::string>{"in.wav", "keep.wav"}));
}

// An output replaced in place keeps the permissions of the file it replaces.
TEST_F(HostLateFailure, AReplacedFileKeepsItsPermissions) {
  writeMono("in.wav", noise(200));
  writeText("out.wav", "old\n");
  fs::permissions(path("out.wav"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(runOk({"render", "in.wav", "out.wav"}));
  EXPECT_EQ(fs::status(path("out.wav")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(readMono("out.wav").size(), 200u);
}

// Through a link the file it names is replaced, and the link stays.
TEST_F(HostLateFailure, AnOutputThroughALinkReplacesTheFileItNames) {
  writeMono("in.wav", noise(200));
  fs::create_directory(path("renders"));
  writeText("renders/real.wav", "old\n");
  fs::create_symlink("renders/real.wav", path("link.wav"));
  ASSERT_TRUE(runOk({"render", "in.wav", "link.wav"}));
  EXPECT_TRUE(fs::is_symlink(path("link.wav")));
  EXPECT_EQ(readMono("renders/real.wav").size(), 200u);
}

// The output as the input, however it is named: refused, the file untouched.
struct SameFile {
  const char* name;
  std::vector<std::string> arguments;
};
void PrintTo(const SameFile& s, std::ostream* os) { *os << s.name; }

const std::vector<SameFile> sameFiles = {
    {"SameName", {"render", "same.wav", "same.wav"}},
    {"ThroughALink", {"render", "same.wav", "link.wav"}},
    {"ThroughAHardLink", {"render", "same.wav", "hard.wav"}},
    {"ThroughDotDot", {"render", "same.wav", "sub/../same.wav"}},
    {"IntoTheInputsFolder", {"render", "same.wav", "."}},
    {"StateOverTheStateLoaded", {"render", "same.wav", "out.wav", "--state", "s.state", "--save-state", "s.state"}},
    {"StateOverTheAudioWritten", {"render", "same.wav", "out.wav", "--save-state", "out.wav"}},
    {"AudioOverAnAutomationFile", {"render", "same.wav", "auto.wav", "--automate", "Cutoff=auto.wav"}},
};

class HostSameFile : public ToolTest, public ::testing::WithParamInterface<SameFile> {};

TEST_P(HostSameFile, IsRefusedAndLeftAlone) {
  writeMono("same.wav", noise(300));
  writeText("auto.wav", "0 1000\n");
  writeText("s.state", std::string(quorvel::stateBlobSize, '\0'));
  fs::create_symlink("same.wav", path("link.wav"));
  fs::create_hard_link(path("same.wav"), path("hard.wav"));
  fs::create_directory(path("sub"));
  const std::string original = content("same.wav"), state = content("s.state");
  const ToolRun r = run(GetParam().arguments);
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("refusing to write"), std::string::npos) << r.err;
  EXPECT_EQ(content("same.wav"), original);
  EXPECT_EQ(content("s.state"), state);
  EXPECT_FALSE(fs::exists(path("out.wav")));
}

INSTANTIATE_TEST_SUITE_P(, HostSameFile, ::testing::ValuesIn(sameFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
