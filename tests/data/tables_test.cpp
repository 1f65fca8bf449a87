// The constant tables: what hosts are shown and what the code maps with.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/buses.h"
#include "data/parameters.h"
#include "data/product.h"
#include "data/value_rules.h"

namespace {

// The text of a zero-filled UTF-16 field, and whether every unit after it is 0.
template <std::size_t N>
std::u16string textOf(const Steinberg_char16 (&field)[N], bool* zeroFilled) {
  // The search stops at N, so a field with no terminator yields its whole width and counts as
  // zero-filled, there being nothing left to check. For "Hz" the length is 2, and the units from
  // index 2 on must all be 0.
  std::size_t length = 0;
  while (length < N && field[length] != 0) ++length;
  *zeroFilled = true;
  for (std::size_t i = length; i < N; ++i) *zeroFilled = *zeroFilled && field[i] == 0;
  return std::u16string(field, length);
}

template <std::size_t N>
std::u16string textOf(const std::array<Steinberg_char16, N>& field, bool* zeroFilled) {
  // The other overload takes only built-in arrays, so the text is copied into one, and the call
  // below picks that overload instead of recursing.
  Steinberg_char16 copy[N];
  std::copy(field.begin(), field.end(), copy);
  return textOf(copy, zeroFilled);
}

TEST(ParameterTable, RecordsAsHostsSeeThem) {
  struct Expected {
    Steinberg_Vst_ParamID id;
    std::u16string title, shortTitle, units;
  };
  const Expected expected[] = {
      {0x6a566fcd, u"Cutoff", u"Cutoff", u"Hz"},
      {0x691a45, u"Input coefficient", u"In coeff", u""},
      {0x6c1b04, u"Lowpass coefficient", u"LP coeff", u""},
  };
  for (int p = 0; p < parameterCount; ++p) {
    SCOPED_TRACE(p);
    const Steinberg_Vst_ParameterInfo& info = parameterInfo[p];
    bool titleZeros, shortZeros, unitsZeros;
    EXPECT_EQ(info.id, expected[p].id);
    EXPECT_EQ(textOf(info.title, &titleZeros), expected[p].title);
    EXPECT_EQ(textOf(info.shortTitle, &shortZeros), expected[p].shortTitle);
    EXPECT_EQ(textOf(info.units, &unitsZeros), expected[p].units);
    // The three flags have values only once the textOf calls above have run.
    EXPECT_TRUE(titleZeros && shortZeros && unitsZeros);
    EXPECT_EQ(info.stepCount, 0);
    EXPECT_EQ(info.unitId, 0);
    EXPECT_EQ(info.flags, 1);
  }
}

TEST(ParameterTable, StoredDefaultsAreThePlainDefaultsMapped) {
  for (int p = 0; p < parameterCount; ++p) {
    SCOPED_TRACE(p);
    // Found by id and not by p, so this check does not depend on the two tables sharing an order.
    const parameterData& data = parameterInData[parameterDataIndex(parameterInfo[p].id)];
    // Compared exactly: a change to a plain default, a range or the mapping also needs the stored
    // constant worked out again.
    EXPECT_EQ(parameterInfo[p].defaultNormalizedValue, plainToNormalized(data, data.def));
  }
  EXPECT_EQ(parameterInfo[0].defaultNormalizedValue, 0.5663233347786729);
}

TEST(ParameterTable, LogFactorIsTheLogOfTheRangeRatio) {
  // For the cutoff this is ln(20000 / 20) = ln(1000), about 6.9078. The other two entries hold 0.
  EXPECT_EQ(parameterInData[0].logFactor, std::log(parameterInData[0].max / parameterInData[0].min));
  EXPECT_EQ(parameterInData[1].logFactor, 0.0);
  EXPECT_EQ(parameterInData[2].logFactor, 0.0);
}

TEST(ParameterTable, IdsFindTheirPositionsAndNothingElseMatches) {
  EXPECT_EQ(parameterPosition(0x6a566fcd), 0);
  EXPECT_EQ(parameterPosition(0x691a45), 1);
  EXPECT_EQ(parameterPosition(0x6c1b04), 2);
  // 0, 1 and 2 are valid positions but not ids, and 0x6a566fcc and 0x6c1b05 each lie one away from
  // a real id. The -1 answer is no index, so callers must test for it before using it on a table.
  for (Steinberg_Vst_ParamID other : {0u, 1u, 2u, 3u, 0x6a566fccu, 0x6c1b05u, 0xFFFFFFFFu}) {
    EXPECT_EQ(parameterPosition(other), -1) << other;
    EXPECT_EQ(parameterDataIndex(other), -1) << other;
  }
  EXPECT_EQ(parameterDataIndex(0x6c1b04), 2);
}

TEST(BusTable, OneMonoMainInputAndOutput) {
  const Steinberg_Vst_BusInfo* buses[] = {&busInfoAudioInput, &busInfoAudioOutput};
  const std::u16string names[] = {u"Input", u"Output"};
  for (int b = 0; b < 2; ++b) {
    SCOPED_TRACE(b);
    bool zeroFilled;
    EXPECT_EQ(buses[b]->mediaType, 0);
    // The input comes first in the array, so its index is also the expected direction: 0 for
    // input, 1 for output.
    EXPECT_EQ(buses[b]->direction, b);
    EXPECT_EQ(buses[b]->channelCount, 1);
    EXPECT_EQ(textOf(buses[b]->name, &zeroFilled), names[b]);
    EXPECT_TRUE(zeroFilled);
    EXPECT_EQ(buses[b]->busType, 0);
    EXPECT_EQ(buses[b]->flags, 1u);
  }
}

TEST(ProductStrings, Utf16TextsAreZeroFilledToTheirWidth) {
  // The empty u"" in front of QUORVEL_VERSION makes the joined literal UTF-16, so the macro can
  // stay a plain string.
  const std::pair<const std::array<Steinberg_char16, 64>*, std::u16string> texts[] = {
      {&dataProductNameW, u"Zelkor 1st-order multimode filter example"},
      {&dataVST3ControllerNameW, u"Zelkor 1st-order multimode filter example Controller"},
      {&dataProductVersionW, u"" QUORVEL_VERSION},
      {&dataVST3SDKVersionW, u"VST 3.7.12"},
  };
  for (const auto& [field, text] : texts) {
    bool zeroFilled;
    EXPECT_EQ(textOf(*field, &zeroFilled), text);
    EXPECT_TRUE(zeroFilled);
  }
}

TEST(ProductStrings, ClassIdsDiffer) {
  // The length is given because an id is raw bytes: a zero byte among them would otherwise end the
  // string early.
  EXPECT_NE(std::string(dataPluginCID.bytes, 16), std::string(dataControllerCID.bytes, 16));
}

}  // namespace
