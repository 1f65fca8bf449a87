// The measured response of the default lowpass and highpass at 1 kHz.
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "tool_run.h"

namespace {

struct Table {
  std::vector<double> frequency;
  std::vector<std::vector<double>> columns;  // after the frequency, in file order
};

Table readCsv(const std::string& file) {
  Table t;
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string field;
    std::getline(fields, field, ',');
    t.frequency.push_back(std::stod(field));
    for (std::size_t c = 0; std::getline(fields, field, ','); ++c) {
      if (t.columns.size() <= c) t.columns.emplace_back();
      t.columns[c].push_back(std::stod(field));
    }
  }
  return t;
}

// The frequency where the curve crosses the level, interpolated on the log axis.
std::optional<double> crossing(const Table& t, const std::vector<double>& db, double level) {
  for (std::size_t i = 1; i < db.size(); ++i)
    if ((db[i - 1] - level) * (db[i] - level) <= 0 && db[i - 1] != db[i]) {
      const double w = (level - db[i - 1]) / (db[i] - db[i - 1]);
      return std::exp(std::log(t.frequency[i - 1]) + w * (std::log(t.frequency[i]) - std::log(t.frequency[i - 1])));
    }
  return std::nullopt;
}

double levelAt(const Table& t, const std::vector<double>& db, double frequency) {
  std::size_t i = 1;
  while (i + 1 < t.frequency.size() && t.frequency[i] < frequency) ++i;
  const double w = std::log(frequency / t.frequency[i - 1]) / std::log(t.frequency[i] / t.frequency[i - 1]);
  return db[i - 1] + w * (db[i] - db[i - 1]);
}

constexpr double halfPower = -3.0103;

using HostResponse = ToolTest;

TEST_F(HostResponse, LowpassAndHighpassAt1kHzMeasureMinus3dBNear1kHz) {
  const ToolRun r = run({"response", "--svg", "response.svg", "--csv", "response.csv"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Table t = readCsv(path("response.csv"));
  ASSERT_EQ(t.columns.size(), 4u);  // lowpass dB and degrees, highpass dB and degrees
  // From 10 Hz itself to one step of the 600-point log grid below Nyquist,
  // where the lowpass's zero leaves only the rounding of the samples.
  EXPECT_EQ(t.frequency.front(), 10);
  EXPECT_EQ(t.frequency.back(), std::round(10 * std::pow(2400.0, 598.0 / 599)));
  const std::size_t last = t.frequency.size() - 1;
  EXPECT_NEAR(t.columns[1][last], t.columns[1][last - 1], 1) << "the lowpass phase goes on smoothly to the edge";

  // The cutoff's tangent is a fast approximation; it puts the half-power
  // point a fraction of a percent below 1 kHz (about 996.9 Hz).
  const std::optional<double> lowpass = crossing(t, t.columns[0], halfPower);
  const std::optional<double> highpass = crossing(t, t.columns[2], halfPower);
  ASSERT_TRUE(lowpass && highpass);
  EXPECT_NEAR(*lowpass, 1000, 30);
  EXPECT_NEAR(*lowpass, 996.9, 0.3) << "the figure the README gives";
  EXPECT_NEAR(*highpass, 1000, 30);
  EXPECT_NEAR(levelAt(t, t.columns[1], *lowpass), -45, 1) << "lowpass phase at the cutoff, degrees";
  EXPECT_NEAR(levelAt(t, t.columns[3], *highpass), 45, 1) << "highpass phase at the cutoff, degrees";

  // First order: about 6 dB per octave above the cutoff (two octaves from
  // 2 kHz, before the bilinear transform's zero at Nyquist steepens it).
  const double perOctave = (levelAt(t, t.columns[0], 2000) - levelAt(t, t.columns[0], 8000)) / 2;
  EXPECT_NEAR(perOctave, 6, 0.5);
  // Below the cutoff the lowpass is flat and the highpass rises by the same rate.
  EXPECT_NEAR(levelAt(t, t.columns[0], 20), 0, 0.01);
  EXPECT_NEAR(levelAt(t, t.columns[2], 100) - levelAt(t, t.columns[2], 50), 6, 0.1);

  std::ifstream svg(path("response.svg"));
  std::string head;
  std::getline(svg, head);
  EXPECT_NE(head.find("<?xml"), std::string::npos) << "gnuplot's SVG";
}

// A quote in the plot's name reaches gnuplot as part of the name.
TEST_F(HostResponse, PlotsToAPathWithAQuote) {
  const ToolRun r = run({"response", "--set", "Cutoff=1000", "--svg", "it's.svg"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream svg(path("it's.svg"));
  std::string head;
  std::getline(svg, head);
  EXPECT_NE(head.find("<?xml"), std::string::npos) << "gnuplot's SVG";
}

}  // namespace
