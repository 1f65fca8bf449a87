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
  std::string preset;  // a .vstpreset file to load first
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

struct PresetSaveOptions {
  std::string bundle;
  std::string file;
  std::vector<std::string> settings;  // NAME=VALUE
  std::string name;                   // empty: the file's base name
};
void runPresetSave(const PresetSaveOptions& options);

struct PresetShowOptions {
  std::string bundle;
  std::string file;
};
void runPresetShow(const PresetShowOptions& options);
