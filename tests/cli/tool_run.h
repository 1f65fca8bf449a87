// Runs the built quorvel-host as a user does, in a scratch folder of its own,
// and reads back what it wrote.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/audio_file.h"

// Samples as their bit patterns, for comparisons that must be exact.
inline std::vector<std::uint32_t> bitsOf(const std::vector<float>& samples) {
  std::vector<std::uint32_t> bits;
  for (float x : samples) bits.push_back(std::bit_cast<std::uint32_t>(x));
  return bits;
}

struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// How a run differs from a plain one.
struct RunSetting {
  bool stderrOnTerminal = false;
  bool stdoutOnTerminal = false;         // with stderr, on the same terminal, both read back into err
  std::vector<std::string> environment;  // NAME=VALUE, each replacing or adding a variable
  long long fileSizeLimit = -1;          // bytes a file may grow to (RLIMIT_FSIZE), SIGXFSZ ignored
};

// A fresh folder per test and run (the process ID in its name, so that runs
// side by side do not share it), removed afterwards unless the test failed.
class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // quorvel-host with these arguments, run in the scratch folder.
  ToolRun run(const std::vector<std::string>& arguments) const;
  // The same with stderr on a terminal (a pseudo-terminal read back into err).
  ToolRun runOnTerminal(const std::vector<std::string>& arguments) const;
  ToolRun run(const std::vector<std::string>& arguments, const RunSetting& setting) const;
  // Success when the run exits with 0, else a failure carrying its stderr:
  // the caller asserts it, so that the test stops there.
  [[nodiscard]] ::testing::AssertionResult runOk(const std::vector<std::string>& arguments) const;

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  void writeText(const std::string& name, const std::string& text) const;
  // A file's bytes, empty when there is none.
  std::string content(const std::string& name) const;
  void writeMono(const std::string& name, const std::vector<float>& samples, int sampleRate = 48000) const;
  std::vector<float> readMono(const std::string& name) const;
  // The files in the scratch folder, by name.
  std::vector<std::string> files() const;

 private:
  struct Terminal {
    int master = -1;
    int slave = -1;
  };
  ToolRun spawn(const std::vector<std::string>& arguments, Terminal terminal, const RunSetting& setting) const;
  std::filesystem::path dir_;
};
