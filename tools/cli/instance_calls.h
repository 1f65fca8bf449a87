// The bundle's processor and controller as quorvel-host drives them: the host library's
// instance, with each refusal a ToolError, parameters found by the names a
// user types, and typed values held to the tool's rules.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/bundle.h"
#include "host/instance.h"

// A new instance of the bundle's processor, initialized, with its
// controller connected.
std::unique_ptr<vst3host::Instance> openInstance(const Bundle& bundle);

// By title (any case) or by "0x" and the ID in hex; throws ToolError.
vst3host::ParameterDescription parameterNamed(const vst3host::Instance& instance, std::string_view nameOrId);
// Plain text to normalized through the controller, as a generic editor does;
// throws ToolError for text that is no fixed decimal (with the parameter's
// units, if any), that the controller does not read, or beyond the range.
double typedValue(const vst3host::Instance& instance, const vst3host::ParameterDescription& parameter,
                  std::string_view text);
// "10.00 Hz to 20000.00 Hz": the ends of the range as the controller shows them.
std::string rangeText(const vst3host::Instance& instance, const vst3host::ParameterDescription& parameter);

// The processor's own blob; throws ToolError when the processor refuses it,
// or gives none.
void loadState(vst3host::Instance& instance, const std::vector<std::uint8_t>& blob);
std::vector<std::uint8_t> savedState(const vst3host::Instance& instance);

// Mono buses, offline setup for blocks of up to maxBlock samples, and
// activation, with the given values in force from the first sample on.
void startOffline(vst3host::Instance& instance, double sampleRate, std::int32_t maxBlock,
                  const std::vector<vst3host::ParameterValue>& values);
void stopOffline(vst3host::Instance& instance);
