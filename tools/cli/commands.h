// The subcommands of quorvel-host, each with the options main() parses.
#pragma once

#include <string>
#include <vector>

struct InfoOptions {
  std::string bundle;
  bool json = false;
};
void runInfo(const InfoOptions& options);

struct ModuleInfoOptions {
  std::string bundle;
  std::string output;  // empty: stdout
};
void runModuleInfo(const ModuleInfoOptions& options);

struct RenderOptions {
  std::string bundle;
  std::string input;
  std::string output;
  std::vector<std::string> settings;     // NAME=VALUE
  std::vector<std::string> automations;  // NAME=FILE
  int block = 512;
  std::string stateIn;
  std::string stateOut;
};
void runRender(const RenderOptions& options);

struct ResponseOptions {
  std::string bundle;
  std::vector<std::string> settings;
  double sampleRate = 48000;
  std::string svg;
  std::string csv;
};
void runResponse(const ResponseOptions& options);
