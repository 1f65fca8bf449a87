/*
 * Drives one plug-in instance and turns its refusals into ToolError, so that callers need not
 * check result codes. openEffect gives a connected instance; parameters are then looked up and
 * typed values converted through its controller. startOffline comes before processing and
 * stopOffline after it. Failures of the plug-in itself carry exitBadBundle, those caused by what
 * the user supplied exitBadInput.
 */
#include "cli/effect.h"

#include "abi/constants.h"
#include "abi/result.h"
#include "cli/text.h"
#include "cli/tool_error.h"
#include "host/utf16_text.h"

using namespace vst3host;

namespace {

// The text must read on from "the plug-in refused", as "to initialize" does.
void require(bool ok, const std::string& what) {
  if (!ok) throw ToolError(exitBadBundle, "the plug-in refused " + what);
}

}  // namespace

// A refusal midway leaves the instance to its destructor, which ends what
// exists before the module's exit runs with the Bundle.
std::unique_ptr<Instance> openEffect(const Bundle& bundle) {
  // Each step is checked before the next one is tried, so the message names the first thing that
  // failed.
  auto effect = std::make_unique<Instance>(bundle.module(), bundle.audioEffect().id);
  require(effect->component != nullptr, "to create its audio effect");
  require(effect->initialize() == Steinberg_kResultOk, "to initialize");
  require(effect->audio != nullptr, "the audio processor interface");
  require(effect->connectController() == Steinberg_kResultOk, "to connect its controller");
  return effect;
}

// When the text reads as a hex ID, only IDs are compared, and a title spelled the same way is not
// considered. Of several parameters with the same title the first one wins.
ParameterDescription parameterNamed(const Instance& effect, std::string_view nameOrId) {
  const auto id = hexId(nameOrId);
  for (const ParameterDescription& p : effect.parameters())
    if (id ? p.id == *id : equalsIgnoringCase(p.title, nameOrId)) return p;
  throw ToolError(exitBadInput, "unknown parameter \"" + std::string(nameOrId) + "\"");
}

// The controller answers text beyond the range with a normalized value
// outside [0, 1] or NaN; the processor would limit that to an edge or drop it.
double typedValue(const Instance& effect, const ParameterDescription& parameter, std::string_view text) {
  // The tests run in this order: the controller is asked only about text that already passed as a
  // plain number. The range test is negated because a NaN fails both comparisons and must be
  // refused too.
  double normalized = 0;
  if (!isPlainNumber(text, parameter.units) ||
      effect.normalizedOf(parameter.id, utf16Of(text), normalized) != Steinberg_kResultOk ||
      !(normalized >= 0 && normalized <= 1))
    throw ToolError(exitBadInput, "\"" + std::string(text) + "\" is not a value of " + parameter.title + " (" +
                                      rangeText(effect, parameter) + ")");
  return normalized;
}

// Normalized 0 and 1 are the two ends, and the controller words them. The units follow each end
// after a space, or are left out with their space when the parameter has none.
std::string rangeText(const Instance& effect, const ParameterDescription& parameter) {
  const std::string units = parameter.units.empty() ? "" : " " + parameter.units;
  return effect.textOf(parameter.id, 0) + units + " to " + effect.textOf(parameter.id, 1) + units;
}

// Bad input rather than a bad bundle, since the blob comes from the caller. The size in the
// message helps to spot an empty or truncated file.
void loadState(Instance& effect, const std::vector<std::uint8_t>& blob) {
  if (effect.restore(blob) != Steinberg_kResultOk)
    throw ToolError(exitBadInput, "the plug-in refused the state (" + std::to_string(blob.size()) + " bytes)");
}

// The blob is returned only after the plug-in reported success, so a partly written one never
// reaches the caller.
std::vector<std::uint8_t> savedState(const Instance& effect) {
  std::vector<std::uint8_t> blob;
  if (effect.save(blob) != Steinberg_kResultOk) throw ToolError(exitBadBundle, "the plug-in did not give its state");
  return blob;
}

// The instance is started first and the values are settled on it afterwards. If the values are
// refused, the exception leaves an instance that has already started.
void startOffline(Instance& effect, double sampleRate, std::int32_t maxBlock,
                  const std::vector<ParameterValue>& values) {
  require(effect.start({sampleRate, maxBlock, Steinberg_Vst_ProcessModes_kOffline}) == Steinberg_kResultOk,
          "a mono offline start at " + std::to_string(sampleRate) + " Hz");
  require(effect.settleAt(values) == Steinberg_kResultOk, "the values to start from");
}

// Undoes the activation only; the instance still exists and its destructor ends the rest.
void stopOffline(Instance& effect) { require(effect.setActive(false) == Steinberg_kResultOk, "to change activation"); }
