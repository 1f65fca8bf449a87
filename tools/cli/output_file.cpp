/*
 * Writes an output by way of a temporary file beside its target, and rejects output names that
 * would overwrite something. The constructor resolves links and creates the temporary file; the
 * caller fills it through temporary() and then calls commit(), which renames it into place.
 * Without a commit, the destructor or fail() removes it. The name checks stand apart and are meant
 * to run before work begins.
 */
#include "cli/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "cli/tool_error.h"

namespace fs = std::filesystem;

namespace {

// The mode a new file gets from open(2): 0666 less the umask.
mode_t newFileMode() {
  // umask can only be read by setting it, so the old mask is put back at once. With mask 022 the
  // result is 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Empty for "-", an empty name or a path that stat cannot reach; stat follows links, so the answer
// describes the file behind one.
std::optional<struct stat> statusOf(const std::string& path) {
  struct stat status {};
  if (path.empty() || path == standardOutput || stat(path.c_str(), &status) != 0) return std::nullopt;
  return status;
}

}  // namespace

OutputFile::OutputFile(const std::string& target) : target_(target), resolved_(target) {
  requireFileOutput(target);
  std::error_code error;
  if (fs::is_symlink(target, error)) resolved_ = fs::weakly_canonical(target, error).string();
  if (fs::is_directory(resolved_, error)) throw ToolError(exitBadInput, "cannot write " + target + ": it is a folder");
  const fs::path resolved(resolved_);
  const fs::path folder = resolved.has_parent_path() ? resolved.parent_path() : fs::path(".");
  // The same folder keeps the rename within one file system. "out/a.wav" gives
  // "out/.a.wav.quorvel-XXXXXX", whose X's mkstemp replaces in place.
  std::string pattern = (folder / ("." + resolved.filename().string() + ".quorvel-XXXXXX")).string();
  const int descriptor = mkstemp(pattern.data());
  if (descriptor < 0) throw ToolError(exitBadInput, "cannot write " + target + ": " + std::strerror(errno));
  temporary_ = pattern;
  // The file keeps its permissions when replaced, or gets a new file's.
  const std::optional<struct stat> old = statusOf(resolved_);
  // mkstemp creates the file with mode 0600, which the rename would otherwise carry over to the
  // target.
  fchmod(descriptor, old ? (old->st_mode & 07777) : newFileMode());
  close(descriptor);
}

OutputFile::~OutputFile() {
  if (!committed_) unlink(temporary_.c_str());
}

void OutputFile::commit() {
  if (std::rename(temporary_.c_str(), resolved_.c_str()) != 0) fail(std::strerror(errno));
  committed_ = true;
}

void OutputFile::fail(const std::string& why) {
  unlink(temporary_.c_str());
  committed_ = true;  // nothing left to remove
  throw ToolError(exitBadInput, "cannot write " + target_ + (why.empty() ? "" : ": " + why));
}

void requireFileOutput(const std::string& path) {
  if (path == standardOutput)
    throw ToolError(exitBadInput, "cannot write - (standard output) here: it takes text, and this output is binary");
}

void refuseOverwritingInputs(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs) {
  const auto same = [](const std::string& a, const std::string& b) {
    // Device and inode also match hard links, which comparing names would miss.
    const std::optional<struct stat> x = statusOf(a), y = statusOf(b);
    if (x && y) return x->st_dev == y->st_dev && x->st_ino == y->st_ino;
    // Outputs not yet there: the same name once links and ".." are resolved.
    std::error_code error;
    return !x && !y && fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
  };
  for (std::size_t o = 0; o < outputs.size(); ++o) {
    if (outputs[o].empty() || outputs[o] == standardOutput) continue;
    for (const std::string& input : inputs)
      if (!input.empty() && input != standardOutput && same(input, outputs[o]))
        throw ToolError(exitBadInput,
                        "refusing to write " + outputs[o] + ": it is the input " + input + "; choose another output");
    // Looking only at earlier outputs compares each pair once.
    for (std::size_t p = 0; p < o; ++p)
      if (same(outputs[p], outputs[o]))
        throw ToolError(exitBadInput, "refusing to write " + outputs[o] + " twice (it is also " + outputs[p] + ")");
  }
}
