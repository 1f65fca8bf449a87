// The parameters: how the host sees them (parameterInfo) and how the
// processor and the controller map and limit their values (parameterInData).
#pragma once

#include <cstdint>

#include "abi/constants.h"
#include "abi/records.h"
#include "contract/quorvel_contract.h"
#include "data/utf16.h"

// Fixed IDs: hosts store them in projects and automation, so the contract
// publishes them, with the count, the ranges and the defaults.
inline constexpr Steinberg_Vst_ParamID parameterIdCutoff = quorvel::cutoffId;
inline constexpr Steinberg_Vst_ParamID parameterIdInputCoefficient = quorvel::inputCoefficientId;
inline constexpr Steinberg_Vst_ParamID parameterIdLowpassCoefficient = quorvel::lowpassCoefficientId;

inline constexpr int parameterCount = quorvel::parameterCount;

// Bits of parameterData::flags.
inline constexpr std::uint32_t parameterFlagToggledMask = 3;  // either bit
inline constexpr std::uint32_t parameterFlagInteger = 4;
inline constexpr std::uint32_t parameterFlagLogarithmic = 8;

struct parameterData {
  std::uint64_t index;  // the effect's parameter index
  double min;
  double max;
  double def;  // default plain value
  std::uint32_t flags;
  double logFactor;  // ln(max / min) when logarithmic, else 0
};

// A published range and default with what the module adds: the effect's index
// and, for a logarithmic range, ln(max / min).
constexpr parameterData parameterFromContract(std::uint64_t index, const quorvel::PlainRange& range, double logFactor) {
  return {.index = index,
          .min = range.min,
          .max = range.max,
          .def = range.defaultValue,
          .flags = range.logarithmic ? parameterFlagLogarithmic : 0u,
          .logFactor = logFactor};
}

inline constexpr parameterData parameterInData[parameterCount] = {
    parameterFromContract(0, quorvel::parameterRanges[0], 6.907755278982137),
    parameterFromContract(1, quorvel::parameterRanges[1], 0),
    parameterFromContract(2, quorvel::parameterRanges[2], 0),
};

// For each parameterInfo position, the position of its parameterData record.
inline constexpr std::uint64_t parameterInfoToDataIndex[parameterCount] = {0, 1, 2};

template <std::size_t TitleN, std::size_t ShortN, std::size_t UnitsN>
constexpr Steinberg_Vst_ParameterInfo makeParameterInfo(Steinberg_Vst_ParamID id, const char16_t (&title)[TitleN],
                                                        const char16_t (&shortTitle)[ShortN],
                                                        const char16_t (&units)[UnitsN],
                                                        Steinberg_Vst_ParamValue defaultNormalizedValue) {
  Steinberg_Vst_ParameterInfo info{};
  info.id = id;
  fillString128(info.title, title);
  fillString128(info.shortTitle, shortTitle);
  fillString128(info.units, units);
  info.stepCount = 0;
  info.defaultNormalizedValue = defaultNormalizedValue;
  info.unitId = Steinberg_Vst_kRootUnitId;
  info.flags = Steinberg_Vst_ParameterInfo_kCanAutomate;
  return info;
}

// Each default is the plain default taken through plainToNormalized; a unit
// test holds the two together.
inline constexpr Steinberg_Vst_ParameterInfo parameterInfo[parameterCount] = {
    makeParameterInfo(parameterIdCutoff, u"Cutoff", u"Cutoff", u"Hz", 0.5663233347786729),
    makeParameterInfo(parameterIdInputCoefficient, u"Input coefficient", u"In coeff", u"", 1.0),
    makeParameterInfo(parameterIdLowpassCoefficient, u"Lowpass coefficient", u"LP coeff", u"", 0.5),
};

static_assert(parameterInfo[0].id == parameterIdCutoff && parameterInfo[1].id == parameterIdInputCoefficient &&
              parameterInfo[2].id == parameterIdLowpassCoefficient);

// Each plain default lies in its range, and a linear parameter's normalized default
// is its plain default mapped; the linear mapping is exact in double, so it is
// checked here.
constexpr bool parameterDefaultsAgree() {
  for (int p = 0; p < parameterCount; ++p) {
    const parameterData& d = parameterInData[parameterInfoToDataIndex[p]];
    if (!(d.def >= d.min && d.def <= d.max)) return false;
    const bool linear = (d.flags & parameterFlagLogarithmic) == 0;
    if (linear && parameterInfo[p].defaultNormalizedValue != (d.def - d.min) / (d.max - d.min)) return false;
  }
  return true;
}
static_assert(parameterDefaultsAgree());

// The parameterInfo position of an ID, or -1 when the ID names no parameter.
constexpr int parameterPosition(Steinberg_Vst_ParamID id) {
  for (int p = 0; p < parameterCount; ++p)
    if (parameterInfo[p].id == id) return p;
  return -1;
}

// The parameterInData index of an ID (also the slot of every per-parameter
// value array), or -1 when the ID names no parameter.
constexpr int parameterDataIndex(Steinberg_Vst_ParamID id) {
  const int position = parameterPosition(id);
  return position < 0 ? -1 : static_cast<int>(parameterInfoToDataIndex[position]);
}
