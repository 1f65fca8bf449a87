// The checks of the Ardour session test, on the files the session and
// quorvel-host wrote. Exit status 0 when the check holds; otherwise one line
// saying what differs.

#include <bit>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "abi/fpu_modes.h"
#include "cli/audio_file.h"
#include "cli/byte_file.h"
#include "cli/tool_error.h"
#include "contract/quorvel_contract.h"
#include "processor/reference_effect.h"
#include "session_chunk.h"

namespace {

std::vector<float> mono(const std::string& path) {
  const Audio audio = readAudio(path);
  if (audio.channels.size() != 1) throw ToolError(exitBadInput, path + " is not mono");
  return audio.channels[0];
}

// Bit for bit, sample by sample.
int same(const std::string& a, const std::string& b) {
  const std::vector<float> x = mono(a), y = mono(b);
  if (x.size() != y.size()) {
    std::printf("%s has %zu samples, %s %zu\n", a.c_str(), x.size(), b.c_str(), y.size());
    return 1;
  }
  std::size_t differing = 0, first = 0;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (std::bit_cast<std::uint32_t>(x[i]) != std::bit_cast<std::uint32_t>(y[i]) && differing++ == 0) first = i;
  if (differing == 0) {
    std::printf("identical: %zu samples\n", x.size());
    return 0;
  }
  std::printf("%zu of %zu samples differ, the first at %zu: %.9g against %.9g\n", differing, x.size(), first, x[first],
              y[first]);
  return 1;
}

int componentStateIs(const std::string& session, const std::string& classId, const std::string& stateFile) {
  std::string why;
  const auto state = componentState(session, classId, why);
  if (!state) {
    std::printf("%s\n", why.c_str());
    return 1;
  }
  const std::vector<std::uint8_t> expected = readBytes(stateFile);
  std::printf("Ardour stored a %zu-byte processor state", state->size());
  if (state->size() == quorvel::stateBlobSize) {
    quorvel::StateValues v;
    std::memcpy(v.data(), state->data(), quorvel::stateBlobSize);
    for (std::size_t j = 0; j < v.size(); ++j) std::printf("%s%.9g", j == 0 ? " (" : ", ", v[j]);
    std::printf(")");
  }
  std::printf("; quorvel-host saved %zu bytes%s\n", expected.size(), *state == expected ? ", the same" : ", others");
  return *state == expected ? 0 : 1;
}

// A reloaded session: Ardour activates the processor, then restores the
// state, and the values reach the effect in the next block, gliding in from
// the defaults while the engine runs before the export starts. The model:
// the effect at rest at the defaults, given the state's values, a second of
// silence, then the input.
int reloadModel(const std::string& exported, const std::string& input, const std::string& stateFile, float rate) {
  const std::vector<std::uint8_t> state = readBytes(stateFile);
  quorvel::StateValues v;
  if (state.size() != quorvel::stateBlobSize)
    throw ToolError(exitBadInput, stateFile + " is not a " + std::to_string(quorvel::stateBlobSize) + "-byte state");
  std::memcpy(v.data(), state.data(), quorvel::stateBlobSize);
  fpuControlWrite(fpuControlRead() | fpuFlushModes);  // as process sets them
  const quorvel::PlainRange* r = quorvel::parameterRanges;
  ReferenceEffect effect(rate, static_cast<float>(r[0].defaultValue), static_cast<float>(r[1].defaultValue),
                         static_cast<float>(r[2].defaultValue));
  effect.set(v[0], v[1], v[2]);
  effect.process(std::vector<float>(static_cast<std::size_t>(rate), 0.0f));
  Audio model{static_cast<int>(rate), {effect.process(mono(input))}};
  writeAudio(exported + ".model.wav", model);
  return same(exported, exported + ".model.wav");
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> a(argv + 1, argv + argc);
  try {
    if (a.size() == 3 && a[0] == "same") return same(a[1], a[2]);
    if (a.size() == 3 && a[0] == "differ") return same(a[1], a[2]) == 0 ? 1 : 0;
    if (a.size() == 4 && a[0] == "state") return componentStateIs(a[1], a[2], a[3]);
    if (a.size() == 5 && a[0] == "reload-model") return reloadModel(a[1], a[2], a[3], std::stof(a[4]));
  } catch (const ToolError& e) {
    std::printf("%s\n", e.what());
    return 1;
  } catch (const std::exception& e) {  // such as std::stof on a rate that is no number
    std::printf("ardour_check: %s\n", e.what());
    return 1;
  }
  std::printf(
      "usage: ardour_check same A B | differ A B | state SESSION CLASSID STATE | "
      "reload-model EXPORT INPUT STATE RATE\n");
  return 2;
}
