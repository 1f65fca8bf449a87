// Preset files from anywhere: any bytes through the host library's .vstpreset
// reader and, where it finds a preset, into a processor and its controller as
// hosts load one. Users download presets, so a file may be anything. The
// reader must answer every file with a preset or one line; a preset must hold
// only chunks inside the file, and its states must read back the same after
// writing it again; the load must take exactly the presets of this class whose
// processor state the processor accepts, leaving the state as it was
// otherwise; and a block processed afterwards must come out finite.
#include <cmath>
#include <cstring>
#include <vector>

#include "abi/result.h"
#include "fuzz_bundle.h"
#include "fuzz_check.h"
#include "fuzzed_stream.h"
#include "guarded_mono_block.h"
#include "host/instance.h"
#include "host/instance_presets.h"
#include "host/preset_file.h"

using namespace vst3host;

namespace {

std::vector<std::uint8_t> saved(const Instance& p) {
  std::vector<std::uint8_t> blob;
  FUZZ_CHECK(p.save(blob) == Steinberg_kResultOk);
  FUZZ_CHECK(blob.size() == blobSize);
  return blob;
}

// What was read, written again, reads back the same.
void checkRoundTrip(const Preset& preset) {
  const PresetReading again = readPreset(writePreset(processorClass(), preset.processor, preset.controller, {}));
  FUZZ_CHECK(again.preset);
  FUZZ_CHECK(again.preset->processor == preset.processor);
  FUZZ_CHECK(again.preset->controller == preset.controller);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> file(data, data + size);
  const PresetReading reading = readPreset(file);
  FUZZ_CHECK(reading.preset.has_value() != !reading.error.empty());
  if (!reading.preset) return 0;
  const Preset& preset = *reading.preset;
  FUZZ_CHECK(preset.classId.size() == 32);
  for (const PresetChunkEntry& e : preset.chunks) {
    FUZZ_CHECK(e.offset >= 0 && e.size >= 0);
    FUZZ_CHECK(static_cast<std::uint64_t>(e.offset) + static_cast<std::uint64_t>(e.size) <= file.size());
  }
  checkRoundTrip(preset);

  Instance p(fuzzedBundle(), processorClass());
  FUZZ_CHECK(p.created());
  FUZZ_CHECK(p.start({48000, fuzzedMaxBlock}) == Steinberg_kResultOk);
  FUZZ_CHECK(p.connectController() == Steinberg_kResultOk);
  const std::vector<std::uint8_t> before = saved(p);
  const std::string why = loadPreset(p, processorClass(), preset);
  const auto restored = preset.processor.size() == blobSize ? restoredValues(preset.processor) : std::nullopt;
  const bool ours = presetIsOfClass(preset, processorClass());
  FUZZ_CHECK(why.empty() == (ours && restored.has_value()));
  std::vector<std::uint8_t> expected = before;
  if (why.empty()) {
    BlobValues narrowed;
    for (int j = 0; j < quorvel::parameterCount; ++j) narrowed[j] = static_cast<float>((*restored)[j]);
    std::memcpy(expected.data(), narrowed.data(), blobSize);
  }
  FUZZ_CHECK(saved(p) == expected);

  GuardedMonoBlock block(std::vector<float>(64, 0.5f));
  FUZZ_CHECK(p.audioProcessor->lpVtbl->process(p.audioProcessor, block.data.get()) == Steinberg_kResultOk);
  for (std::size_t i = 0; i < block.output.size(); ++i) FUZZ_CHECK(std::isfinite(block.output[i]));
  FUZZ_CHECK(block.guardsIntact());
  FUZZ_CHECK(p.close());
  return 0;
}
