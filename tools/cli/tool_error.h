// The one way the tool reports a failure: a one-line message and the exit code
// a script can test. A failure leaves no output behind.
#pragma once

#include <stdexcept>
#include <string>

// Exit codes of quorvel-host (its --help lists them).
enum ExitCode : int {
  exitOk = 0,
  exitBadInput = 1,   // an input file, a value, an automation line, a state, a preset, an output path
  exitUsage = 2,      // the command line itself
  exitBadBundle = 3,  // not a bundle, no entry points, no processor class
};

class ToolError : public std::runtime_error {
 public:
  ToolError(ExitCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
  ExitCode code() const { return code_; }

 private:
  ExitCode code_;
};
