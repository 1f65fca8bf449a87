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
  std::string output;  // empty or "-": stdout
};
void runModuleInfo(const ModuleInfoOptions& options);

struct RenderOptions {
  std::string bundle;
  std::vector<std::string> inputs;
  std::string output;                    // a file, or a folder for the inputs' names
  std::vector<std::string> settings;     // NAME=VALUE
  std::vector<std::string> automations;  // NAME=FILE
  int block = 512;
  bool ramps = false;           // linear ramps between automation points
  bool sampleAccurate = false;  // blocks split at automation points
  std::string bits;             // "16", "24", "32", "input", or empty for the container's own
  double tailSeconds = 0;
  bool quiet = false;
  std::string stateIn;
  std::string stateOut;
  std::string preset;  // a .vstpreset file to load first
};
void runRender(const RenderOptions& options);

struct ResponseOptions {
  std::string bundle;
  std::vector<std::string> settings;
  int sampleRate = 48000;
  std::string svg;  // or "-": stdout
  std::string csv;  // or "-": stdout
};
void runResponse(const ResponseOptions& options);

struct PresetSaveOptions {
  std::string bundle;
  std::string file;
  std::vector<std::string> settings;  // NAME=VALUE
  std::string name;                   // empty: the file's base name
  bool quiet = false;
};
void runPresetSave(const PresetSaveOptions& options);

struct PresetShowOptions {
  std::string bundle;
  std::string file;
};
void runPresetShow(const PresetShowOptions& options);

struct DiffOptions {
  std::string first;
  std::string second;
  double toleranceDb = -1e9;  // differences up to this level (dBFS) count as none
};
// True when the files differ beyond the tolerance.
bool runDiff(const DiffOptions& options);
