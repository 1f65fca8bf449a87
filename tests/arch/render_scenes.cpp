// Renders every scene through the built bundle and writes the outputs, one
// after another in table order, as raw little-endian float32 to the named file
// ("-": standard output). Usage: render_scenes FILE
#include <bit>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

#include "host/loaded_module.h"
#include "render.h"
#include "scenes.h"

using namespace vst3host;

static_assert(std::endian::native == std::endian::little, "the file is the memory's bytes");

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: render_scenes FILE\n");
    return 2;
  }
  const bool toStdout = std::strcmp(argv[1], "-") == 0;
  std::FILE* file = toStdout ? stdout : std::fopen(argv[1], "wb");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  LoadedModule module(QUORVEL_BUNDLE_PATH);
  for (const Scene& scene : scenes()) {
    const std::vector<float> output = render(module, scene);
    if (output.size() != scene.input.size()) {
      std::fprintf(stderr, "%s: the processor refused a call\n", scene.name.c_str());
      return 1;
    }
    if (std::fwrite(output.data(), sizeof(float), output.size(), file) != output.size()) {
      std::perror(argv[1]);
      return 1;
    }
  }
  return std::fclose(file) == 0 ? 0 : 1;
}
