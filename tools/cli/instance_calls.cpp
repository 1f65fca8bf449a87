/*
 * Wraps the calls on a plug-in instance so that a result other than success becomes a ToolError
 * with a message for the user. An instance comes from openInstance, may be given a state, and is
 * then started with its initial values, processed and stopped. The exit code tells whose fault a
 * failure is: exitBadBundle for the plug-in, exitBadInput for names, values and states handed in.
 */
#include "cli/instance_calls.h"

#include "abi/constants.h"
#include "abi/result.h"
#include "cli/text.h"
#include "cli/tool_error.h"
#include "host/utf16_text.h"

using namespace vst3host;

namespace {

// Completes the sentence "the plug-in refused ...", so callers pass either "to ..." or the thing
// refused.
void require(bool ok, const std::string& what) {
  if (!ok) throw ToolError(exitBadBundle, "the plug-in refused " + what);
}

}  // namespace

// A refusal midway leaves the instance to its destructor, which ends what
// exists before the module's exit runs with the Bundle.
std::unique_ptr<Instance> openInstance(const Bundle& bundle) {
  // The order matters for the messages: creation is checked before initialize() is called on the
  // result, and the controller is connected last, once the processor side is known to work.
  auto instance = std::make_unique<Instance>(bundle.module(), bundle.processorClass().id);
  require(instance->processor != nullptr, "to create its processor");
  require(instance->initialize() == Steinberg_kResultOk, "to initialize");
  require(instance->audioProcessor != nullptr, "the audio processor interface");
  require(instance->connectController() == Steinberg_kResultOk, "to connect its controller");
  return instance;
}

// hexId decides how the text is read: with an ID, titles are ignored altogether; without one, the
// title is compared in any case and the first match is returned.
ParameterDescription parameterNamed(const Instance& instance, std::string_view nameOrId) {
  const auto id = hexId(nameOrId);
  for (const ParameterDescription& p : instance.parameters())
    if (id ? p.id == *id : equalsIgnoringCase(p.title, nameOrId)) return p;
  throw ToolError(exitBadInput, "unknown parameter \"" + std::string(nameOrId) + "\"");
}

// The controller answers text beyond the range with a normalized value
// outside [0, 1] or NaN; the processor would limit that to an edge or drop it.
double typedValue(const Instance& instance, const ParameterDescription& parameter, std::string_view text) {
  // The text is checked before the controller sees it, so a lenient controller cannot accept
  // something that is not a plain number. An answer of 1.2 or NaN fails the negated range test and
  // gives the same message as unreadable text, with the valid range in it.
  double normalized = 0;
  if (!isPlainNumber(text, parameter.units) ||
      instance.normalizedOf(parameter.id, utf16Of(text), normalized) != Steinberg_kResultOk ||
      !(normalized >= 0 && normalized <= 1))
    throw ToolError(exitBadInput, "\"" + std::string(text) + "\" is not a value of " + parameter.title + " (" +
                                      rangeText(instance, parameter) + ")");
  return normalized;
}

// Asks the controller for both ends, so the text follows the plug-in's own formatting. A parameter
// without units gets no trailing space.
std::string rangeText(const Instance& instance, const ParameterDescription& parameter) {
  const std::string units = parameter.units.empty() ? "" : " " + parameter.units;
  return instance.textOf(parameter.id, 0) + units + " to " + instance.textOf(parameter.id, 1) + units;
}

// The exception reports the blob's size, as the contents mean nothing to the tool.
void loadState(Instance& instance, const std::vector<std::uint8_t>& blob) {
  if (instance.restore(blob) != Steinberg_kResultOk)
    throw ToolError(exitBadInput, "the processor refused the state (" + std::to_string(blob.size()) + " bytes)");
}

// A failure here is the plug-in's and so gets exitBadBundle, unlike a refused state in loadState.
std::vector<std::uint8_t> savedState(const Instance& instance) {
  std::vector<std::uint8_t> blob;
  if (instance.save(blob) != Steinberg_kResultOk)
    throw ToolError(exitBadBundle, "the processor did not give its state");
  return blob;
}

// Two steps in fixed order: start with the offline setup, then settle the initial values. Either
// refusal throws.
void startOffline(Instance& instance, double sampleRate, std::int32_t maxBlock,
                  const std::vector<ParameterValue>& values) {
  require(instance.start({sampleRate, maxBlock, Steinberg_Vst_ProcessModes_kOffline}) == Steinberg_kResultOk,
          "a mono offline start at " + std::to_string(sampleRate) + " Hz");
  require(instance.settleAt(values) == Steinberg_kResultOk, "the values to start from");
}

// Deactivates without destroying, so the instance remains usable for calls such as savedState.
void stopOffline(Instance& instance) {
  require(instance.setActive(false) == Steinberg_kResultOk, "to change activation");
}
