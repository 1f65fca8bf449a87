/*
 * Starts the tool as a child process in a scratch folder made for the test and returns its exit
 * code and what it printed. SetUp makes the folder, and the shorter forms of run end in the one
 * that takes a setting, which opens a pseudo-terminal when asked and hands over to spawn. There
 * the streams, environment and limits are prepared, the child is awaited and its output collected.
 * The terminal's ends are closed in two places: the slave in spawn, the master in run after spawn
 * has read it. The remaining helpers write and read files in the same folder.
 */
#include "tool_run.h"

#include <fcntl.h>
#if defined(__APPLE__)
#include <util.h>  // openpty
#else
#include <pty.h>
#endif
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX leaves declaring it to the program

namespace {

// A file that could not be opened adds nothing to the stream, so a missing file and an empty one
// both give an empty string.
std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void ToolTest::SetUp() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  // Parameterized tests have a "/" in their names, which would otherwise turn the name into nested
  // folders.
  std::replace(name.begin(), name.end(), '/', '_');
  dir_ = std::filesystem::path(::testing::TempDir()) / ("quorvel-host-" + name + "-" + std::to_string(getpid()));
  // A failed test leaves its folder behind, and a process ID can come round again, so old files
  // are cleared before the test starts.
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
}

void ToolTest::TearDown() {
  if (!HasFailure()) std::filesystem::remove_all(dir_);
}

ToolRun ToolTest::run(const std::vector<std::string>& arguments) const { return run(arguments, RunSetting{}); }

ToolRun ToolTest::runOnTerminal(const std::vector<std::string>& arguments) const {
  return run(arguments, RunSetting{.stderrOnTerminal = true});
}

ToolRun ToolTest::run(const std::vector<std::string>& arguments, const RunSetting& setting) const {
  Terminal terminal;
  // Without a request for a terminal both descriptors stay -1, which is how spawn knows to use
  // files. If none can be opened, the result is a default ToolRun with exit code -1.
  if ((setting.stderrOnTerminal || setting.stdoutOnTerminal) &&
      openpty(&terminal.master, &terminal.slave, nullptr, nullptr, nullptr) != 0)
    return {};
  ToolRun result = spawn(arguments, terminal, setting);
  if (terminal.master >= 0) close(terminal.master);
  return result;
}

// stdout to a file; stderr to a file, or to a pseudo-terminal, whose master
// end is read until the program has closed the slave end.
ToolRun ToolTest::spawn(const std::vector<std::string>& arguments, Terminal terminal, const RunSetting& setting) const {
  // Both capture files lie next to the scratch folder, so files() never lists them; they take its
  // name and are thus separate for each test and process.
  const std::filesystem::path out = dir_.parent_path() / (dir_.filename().string() + ".stdout");
  const std::filesystem::path err = dir_.parent_path() / (dir_.filename().string() + ".stderr");
  std::vector<std::string> words = {QUORVEL_HOST_TOOL};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of words, which must not change or go away before
  // posix_spawn has returned.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // This changes the directory of the child only; the test process stays where it is.
  posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
  if (setting.stdoutOnTerminal)
    posix_spawn_file_actions_adddup2(&actions, terminal.slave, 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const bool onTerminal = terminal.slave >= 0;
  if (onTerminal)
    posix_spawn_file_actions_adddup2(&actions, terminal.slave, 2);
  else
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> variables;
  for (char** v = environ; *v != nullptr; ++v) {
    // An inherited variable is dropped when the setting has one of the same name, so the child
    // sees one value and not two. With PATH=/nonexistent in the setting, the inherited PATH=... is
    // left out and the new one appended below.
    const std::string variable = *v;
    const auto named = [&](const std::string& o) {
      return o.substr(0, o.find('=')) == variable.substr(0, variable.find('='));
    };
    if (std::none_of(setting.environment.begin(), setting.environment.end(), named)) variables.push_back(variable);
  }
  variables.insert(variables.end(), setting.environment.begin(), setting.environment.end());
  std::vector<char*> envp;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);

  // The child inherits the limit and the ignored signal, so that a write past
  // the limit fails with EFBIG instead of ending the program.
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  void (*handler)(int) = SIG_DFL;
  if (setting.fileSizeLimit >= 0) {
    // Only the soft limit is lowered. The hard limit stays as it was, since an ordinary process
    // could not raise it again afterwards.
    rlimit limited = before;
    limited.rlim_cur = static_cast<rlim_t>(setting.fileSizeLimit);
    setrlimit(RLIMIT_FSIZE, &limited);
    handler = signal(SIGXFSZ, SIG_IGN);
  }
  pid_t pid = 0;
  ToolRun result;
  const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
  // Both are put back as soon as the child has started, before waiting for it, so the test process
  // can write freely again.
  if (setting.fileSizeLimit >= 0) {
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, handler);
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (onTerminal && started) {
    // The slave end stays open here until the program has ended: once every
    // slave is closed, Linux may answer the master's reads with EIO before all
    // the program wrote has been read. The master is drained while it runs
    // (so that it never blocks on a full terminal) and once more after.
    fcntl(terminal.master, F_SETFL, fcntl(terminal.master, F_GETFL) | O_NONBLOCK);
    // Reading goes on until nothing is waiting. The descriptor must be non-blocking for that: with
    // the slave still open here, a blocking read on an empty terminal would never return.
    const auto drain = [&] {
      char buffer[4096];
      for (ssize_t n; (n = read(terminal.master, buffer, sizeof buffer)) > 0;) result.err.append(buffer, n);
    };
    for (bool ended = false; !ended;) {
      pollfd ready{terminal.master, POLLIN, 0};
      // The wait is at most 10 ms, so the end of a program that prints nothing is noticed as well.
      poll(&ready, 1, 10);
      // The end is checked before draining, so the last drain runs after the program has ended and
      // takes what it wrote last.
      ended = waitpid(pid, &status, WNOHANG) == pid;
      drain();
    }
  } else if (started) {
    waitpid(pid, &status, 0);
  }
  if (onTerminal) close(terminal.slave);
  // A program ended by a signal gives 128 plus its number, as in a shell: signal 11 becomes 139.
  // One that did not start keeps -1.
  if (started) result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (!setting.stdoutOnTerminal) result.out = contentOf(out);
  if (!onTerminal) result.err = contentOf(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return result;
}

::testing::AssertionResult ToolTest::runOk(const std::vector<std::string>& arguments) const {
  const ToolRun r = run(arguments);
  if (r.exitCode == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "exit code " << r.exitCode << ": " << r.err;
}

void ToolTest::writeText(const std::string& name, const std::string& text) const {
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // a later run reads it.
  std::ofstream(dir_ / name, std::ios::binary) << text;
}

std::string ToolTest::content(const std::string& name) const { return contentOf(dir_ / name); }

void ToolTest::writeMono(const std::string& name, const std::vector<float>& samples, int sampleRate) const {
  writeAudio(path(name), Audio{sampleRate, {samples}});
}

std::vector<float> ToolTest::readMono(const std::string& name) const {
  const Audio audio = readAudio(path(name));
  // This check does not stop the test, so the next line has to cope with a file without channels.
  EXPECT_EQ(audio.channels.size(), 1u);
  return audio.channels.empty() ? std::vector<float>{} : audio.channels[0];
}

std::vector<std::string> ToolTest::files() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
  // A directory is listed in no fixed order; sorting lets tests compare the whole list.
  std::sort(names.begin(), names.end());
  return names;
}
