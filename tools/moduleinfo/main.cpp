// quorvel-moduleinfo BUNDLE FILE: writes the bundle's moduleinfo.json from its
// factory's live answers, as the build does after every link of the bundle.
#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/factory_info.h"
#include "host/loaded_module.h"
#include "host/module_info.h"

using namespace vst3host;

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "quorvel-moduleinfo: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: quorvel-moduleinfo BUNDLE FILE");
  const std::string bundle = argv[1];
  const std::string output = argv[2];
  std::optional<std::string> text;
  try {
    const LoadedModule module(bundle);
    const FactoryDescription factory = describeFactory(module.factory());
    const ClassDescription* processorClass = processorClassOf(factory);
    if (processorClass == nullptr) return fail(bundle + ": the factory offers no processor class");
    text = moduleInfoJson(bundleName(bundle), processorClass->version, factory);
  } catch (const std::runtime_error& e) {
    return fail(e.what());
  }
  if (!text) return fail(bundle + ": the factory's text is not UTF-8");
  // Binary, so that Windows writes the same bytes; a file left half written
  // is removed.
  std::ofstream file(output, std::ios::binary);
  file << *text;
  file.close();
  if (!file) {
    std::remove(output.c_str());
    return fail("cannot write " + output);
  }
  return 0;
}
