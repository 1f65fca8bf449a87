// One instance of a bundle's audio effect as a host drives it: the processor
// with its two interfaces, its edit controller, and the calls of an offline
// render from setup to the last block. Everything goes through the ABI.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "abi/icomponent.h"
#include "abi/icontroller.h"
#include "abi/ihost.h"
#include "cli/bundle.h"

struct ParameterDescription {
  Steinberg_Vst_ParamID id = 0;
  std::string title;
  std::string shortTitle;
  std::string units;
  std::int32_t stepCount = 0;
  double defaultNormalized = 0;
  std::int32_t flags = 0;
};

struct BusDescription {
  std::string name;
  std::int32_t channelCount = 0;
  std::int32_t busType = 0;
  std::uint32_t flags = 0;
};

// A parameter value as the processor receives it.
using ParameterValue = std::pair<Steinberg_Vst_ParamID, double>;

class Plugin {
 public:
  // Creates and initializes the processor and its controller, and hands the
  // processor's state to the controller; throws ToolError on refusal.
  explicit Plugin(const Bundle& bundle);
  ~Plugin();
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  const std::vector<ParameterDescription>& parameters() const { return parameters_; }
  // By title (any case) or by "0x" and the ID in hex; throws ToolError.
  const ParameterDescription& parameter(std::string_view nameOrId) const;
  // Plain text to normalized through the controller, as a generic editor does;
  // throws ToolError for text that does not parse or lies outside the range.
  double normalizedOf(const ParameterDescription& parameter, std::string_view text) const;
  std::string textOf(Steinberg_Vst_ParamID id, double normalized) const;

  std::vector<BusDescription> buses(Steinberg_Vst_BusDirection direction) const;
  std::uint32_t latency() const;
  std::uint32_t tail() const;

  // The component's own blob; throws ToolError when the processor refuses it.
  void loadState(const std::vector<std::uint8_t>& blob);
  std::vector<std::uint8_t> saveState() const;

  // Mono buses, setup and activation, with the given values in force from the
  // first sample on.
  void start(double sampleRate, std::int32_t maxBlock, const std::vector<ParameterValue>& values);
  // One block; changes may be null.
  void process(const float* input, float* output, std::int32_t samples, Steinberg_Vst_IParameterChanges* changes);
  void stop();

 private:
  void setActive(bool state);
  // Ends what the constructor began, so far as it got; never throws.
  void close();

  Steinberg_Vst_IComponent* component_ = nullptr;
  Steinberg_Vst_IAudioProcessor* processor_ = nullptr;
  Steinberg_Vst_IEditController* controller_ = nullptr;
  bool separateController_ = false;
  bool started_ = false;
  std::vector<ParameterDescription> parameters_;
};
