// quorvel-presets BUNDLE TABLE FOLDER: the factory presets, made through the
// built plug-in as a host makes a preset. Each line of the table gets an
// instance of its own, its plain values turned normalized by the controller
// and set there, settled into the processor by a block and a new activation,
// and saved with the processor's getState, into
// FOLDER/VENDOR/PLUGIN/<name>.vstpreset as hosts name the folders.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "abi/constants.h"
#include "abi/result.h"
#include "host/class_presets.h"
#include "host/factory_info.h"
#include "host/instance_presets.h"
#include "host/loaded_module.h"
#include "preset_table.h"

using namespace vst3host;

namespace {

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string fileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw Failure("cannot read " + path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) throw Failure("cannot write " + path.string());
}

// The parameter IDs of the table's titles, in the heading's order.
std::vector<Steinberg_Vst_ParamID> parameterIds(const Instance& instance, const std::vector<std::string>& titles) {
  std::vector<Steinberg_Vst_ParamID> ids;
  const std::vector<ParameterDescription> parameters = instance.parameters();
  for (const std::string& title : titles) {
    const ParameterDescription* found = nullptr;
    for (const ParameterDescription& p : parameters)
      if (p.title == title) found = &p;
    if (found == nullptr) throw Failure("the plug-in has no parameter \"" + title + "\"");
    ids.push_back(found->id);
  }
  return ids;
}

std::vector<std::uint8_t> presetOf(const LoadedModule& module, const ClassDescription& processorClass,
                                   const PresetTable& table, const PresetRow& row) {
  Instance instance(module, processorClass.id);
  if (!instance.created() || instance.initialize() != Steinberg_kResultOk ||
      instance.connectController() != Steinberg_kResultOk)
    throw Failure("the processor did not start with its controller");
  const std::vector<Steinberg_Vst_ParamID> ids = parameterIds(instance, table.titles);
  std::vector<ParameterValue> values;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const double normalized = instance.plainToNormalized(ids[i], row.values[i]);
    if (!(normalized >= 0 && normalized <= 1))
      throw Failure(row.name + ": " + std::to_string(row.values[i]) + " is beyond the range of " + table.titles[i]);
    values.emplace_back(ids[i], normalized);
  }
  // Any rate and block give the same state.
  if (takeEdits(instance, values, {48000, 512}) != Steinberg_kResultOk)
    throw Failure(row.name + ": the processor refused the values");
  std::string why;
  std::vector<std::uint8_t> file =
      savePreset(instance, processorClass.id, presetMetadataOf(processorClass, row.name), why);
  if (!why.empty()) throw Failure(row.name + ": " + why);
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: quorvel-presets BUNDLE TABLE FOLDER\n");
    return 2;
  }
  const std::string bundle = argv[1], tablePath = argv[2];
  try {
    std::string why;
    const PresetTable table = readPresetTable(fileText(tablePath), why);
    if (!why.empty()) throw Failure(tablePath + ": " + why);
    const LoadedModule module(bundle);
    const FactoryDescription factory = describeFactory(module.factory());
    const ClassDescription* processorClass = processorClassOf(factory);
    if (processorClass == nullptr) throw Failure(bundle + ": the factory offers no processor class");
    const std::filesystem::path folder = std::filesystem::path(argv[3]) / presetFolderOf(factory, *processorClass);
    std::filesystem::create_directories(folder);
    for (const PresetRow& row : table.rows)
      writeFile(folder / (row.name + ".vstpreset"), presetOf(module, *processorClass, table, row));
  } catch (const std::exception& e) {  // Failure, the module's load, or the file system's
    std::fprintf(stderr, "quorvel-presets: %s\n", e.what());
    return 1;
  }
  return 0;
}
