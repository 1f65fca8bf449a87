// The published contract against the module's own tables, which take its
// values: the tables must list them in the contract's order, and the state
// blob must be the one it describes.
#include <gtest/gtest.h>

#include <string>

#include "contract/quorvel_contract.h"
#include "data/parameters.h"
#include "data/product.h"
#include "state_blob.h"

namespace {

std::string bytesOf(const Steinberg_UidImage& id) { return std::string(id.bytes, sizeof id.bytes); }

TEST(Contract, ClassIdsAreTheFactorys) {
  EXPECT_EQ(bytesOf(quorvel::processorClassId), bytesOf(dataPluginCID));
  EXPECT_EQ(bytesOf(quorvel::controllerClassId), bytesOf(dataControllerCID));
}

TEST(Contract, ParametersInTheControllersOrder) {
  ASSERT_EQ(quorvel::parameterCount, parameterCount);
  EXPECT_EQ(quorvel::cutoffId, parameterIdCutoff);
  EXPECT_EQ(quorvel::inputCoefficientId, parameterIdInputCoefficient);
  EXPECT_EQ(quorvel::lowpassCoefficientId, parameterIdLowpassCoefficient);
  for (int p = 0; p < quorvel::parameterCount; ++p) EXPECT_EQ(quorvel::parameterIds[p], parameterInfo[p].id) << p;
}

TEST(Contract, RangesAndDefaultsAreTheTables) {
  for (int p = 0; p < quorvel::parameterCount; ++p) {
    const quorvel::PlainRange& published = quorvel::parameterRanges[p];
    const parameterData& d = parameterInData[parameterDataIndex(quorvel::parameterIds[p])];
    EXPECT_EQ(published.min, d.min) << p;
    EXPECT_EQ(published.max, d.max) << p;
    EXPECT_EQ(published.defaultValue, d.def) << p;
    EXPECT_EQ(published.logarithmic, (d.flags & parameterFlagLogarithmic) != 0) << p;
  }
}

// The blob holds the values by data index; the contract lists them in the
// controller's order, so the two orders must be one.
TEST(Contract, StateBlobIsTheModules) {
  EXPECT_EQ(quorvel::stateBlobSize, static_cast<std::size_t>(stateBlobSize));
  for (int p = 0; p < quorvel::parameterCount; ++p) EXPECT_EQ(parameterDataIndex(quorvel::parameterIds[p]), p) << p;
}

}  // namespace
