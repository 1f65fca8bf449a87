// Outputs that never damage what is there: each is written to a temporary
// file beside its target and renamed into place once complete, and on
// failure only that temporary file is removed.
#pragma once

#include <string>
#include <vector>

class OutputFile {
 public:
  // Throws ToolError when the target is a folder or its folder is missing
  // or unwritable. A target that is a link is written through: the file it
  // names is replaced, the link stays.
  explicit OutputFile(const std::string& target);
  ~OutputFile();  // removes the temporary file unless committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::string& temporary() const { return temporary_; }
  const std::string& target() const { return target_; }
  // Renames the temporary file onto the target; throws ToolError.
  void commit();
  // Throws ToolError "cannot write TARGET: why" after removing the temporary file.
  [[noreturn]] void fail(const std::string& why);

 private:
  std::string target_;    // as the user gave it, for messages
  std::string resolved_;  // through links
  std::string temporary_;
  bool committed_ = false;
};

// "-" as the name of an output: standard output.
inline constexpr char standardOutput[] = "-";
// Throws ToolError for "-" where the output is binary.
void requireFileOutput(const std::string& path);

// Refuses, as bad input, an output that is one of the inputs (the same file
// through links and "..") or another of the outputs. Names that are "-" or
// empty are left out.
void refuseOverwritingInputs(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs);
