#include <fftw3.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <numbers>
#include <optional>
#include <sstream>

#include "cli/bundle.h"
#include "cli/byte_file.h"
#include "cli/commands.h"
#include "cli/instance_calls.h"
#include "cli/output_file.h"
#include "cli/render_channel.h"
#include "cli/settings.h"
#include "cli/tool_error.h"

using namespace vst3host;

namespace {

constexpr double lowestFrequency = 10;
constexpr int plotPoints = 600;   // log-spaced from the lowest frequency to Nyquist, which is left out
constexpr double floorDb = -200;  // for an exact zero, such as a lowpass at Nyquist

struct Curve {
  std::string label;
  std::vector<std::string> settings;
};

// The effect's two basic shapes, when nothing else is asked for.
const std::vector<Curve> defaultCurves = {
    {"lowpass 1 kHz", {"Cutoff=1000", "Input coefficient=0", "Lowpass coefficient=1"}},
    {"highpass 1 kHz", {"Cutoff=1000", "Input coefficient=1", "Lowpass coefficient=-1"}},
};

struct Measured {
  std::vector<double> frequency;
  std::vector<std::vector<std::complex<double>>> response;  // per curve, per frequency
};

// The bins nearest to log-spaced frequencies from the lowest to Nyquist, each
// once. Nyquist itself is left out: there the lowpass has its zero, and the
// last points before it would show the rounding of the rendered samples, not
// the response; the plot ends one step of the grid below it.
std::vector<std::size_t> plotBins(std::size_t length, double sampleRate) {
  std::vector<std::size_t> bins;
  const double nyquist = sampleRate / 2;
  for (int k = 0; k + 1 < plotPoints; ++k) {
    const double f = lowestFrequency * std::pow(nyquist / lowestFrequency, k / double(plotPoints - 1));
    const auto bin = static_cast<std::size_t>(std::llround(f * static_cast<double>(length) / sampleRate));
    if (bins.empty() || bin != bins.back()) bins.push_back(bin);
  }
  return bins;
}

// The impulse response over at least a second, through the plug-in with the
// settings in force from the first sample, and its spectrum.
std::vector<std::complex<double>> spectrum(const Bundle& bundle, const std::vector<std::string>& settings,
                                           double sampleRate, std::size_t length) {
  const std::unique_ptr<Instance> instance = openInstance(bundle);
  std::vector<float> impulse(length, 0.0f);
  impulse[0] = 1.0f;
  Progress silent(0, 0);
  const std::vector<float> out = renderChannel(*instance, sampleRate, {}, impulse, parseSettings(*instance, settings),
                                               AutomationSchedule({}), silent);
  std::vector<double> in(out.begin(), out.end());
  std::vector<std::complex<double>> bins(length / 2 + 1);
  fftw_plan plan = fftw_plan_dft_r2c_1d(static_cast<int>(length), in.data(),
                                        reinterpret_cast<fftw_complex*>(bins.data()), FFTW_ESTIMATE);
  fftw_execute(plan);
  fftw_destroy_plan(plan);
  return bins;
}

double decibels(std::complex<double> h) { return std::max(floorDb, 20 * std::log10(std::abs(h))); }
double degrees(std::complex<double> h) { return std::arg(h) * 180 / std::numbers::pi; }

void writeTable(std::ostream& out, const std::vector<Curve>& curves, const Measured& m, char separator) {
  out << "frequency_hz";
  for (const Curve& c : curves) out << separator << c.label << " dB" << separator << c.label << " degrees";
  out << "\n";
  for (std::size_t i = 0; i < m.frequency.size(); ++i) {
    out << m.frequency[i];
    for (const auto& r : m.response) out << separator << decibels(r[i]) << separator << degrees(r[i]);
    out << "\n";
  }
}

// Inside a single-quoted gnuplot string, a quote is written twice.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? "''" : std::string(1, c);
  return out + "'";
}

bool gnuplotInstalled() {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path == nullptr ? "" : path);
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && access((std::filesystem::path(folder) / "gnuplot").c_str(), X_OK) == 0) return true;
  return false;
}

// The magnitude axis from +9 dB down to -42 dB, or further down to the
// lowest level measured, in steps of 6 dB.
double axisBottom(const Measured& m) {
  double lowest = 0;
  for (const auto& r : m.response)
    for (const auto& h : r) lowest = std::min(lowest, decibels(h));
  return std::min(-42.0, std::max(floorDb, 6 * std::floor(lowest / 6)));
}

// gnuplot falls back to its standard output when it cannot open the plot, so
// it writes into the output's temporary file, which exists already; its own
// output and messages go nowhere, the failure being told by its exit status
// and by a plot that does not end as an SVG ends.
void plot(OutputFile& svg, const std::vector<Curve>& curves, const Measured& m) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("quorvel-host-" + std::to_string(getpid()) + ".dat");
  struct Remove {
    std::filesystem::path path;
    ~Remove() {
      std::error_code error;
      std::filesystem::remove(path, error);
    }
  } removeData{data};
  {
    std::ofstream table(data);
    writeTable(table, curves, m, '\t');
    table.close();
    if (!table) svg.fail("cannot write the plot's data into " + data.string());
  }
  FILE* gnuplot = popen("gnuplot >/dev/null 2>&1", "w");
  if (gnuplot == nullptr) svg.fail("cannot run gnuplot");
  std::fprintf(gnuplot,
               "set terminal svg size 900,540 dynamic font 'sans,13' background '#ffffff'\n"
               "set output %s\n"
               "set datafile separator '\\t'\nset key autotitle columnhead bottom left\n"
               "set logscale x\nset xrange [%g:%g]\nset grid xtics mxtics ytics\n"
               "set xlabel 'Frequency (Hz)'\nset ylabel 'Magnitude (dB)'\nset yrange [%g:9]\nset ytics 6 nomirror\n"
               "set y2label 'Phase (degrees)'\nset y2range [-180:180]\nset y2tics 45\n"
               "plot ",
               quoted(svg.temporary()).c_str(), lowestFrequency, m.frequency.back(), axisBottom(m));
  const std::string table = quoted(data.string());
  for (std::size_t c = 0; c < curves.size(); ++c)
    std::fprintf(gnuplot, "%s%s using 1:%zu with lines lw 2 lc %zu, '' using 1:%zu axes x1y2 with lines dt 2 lc %zu",
                 c == 0 ? "" : ", ", table.c_str(), 2 + 2 * c, c + 1, 3 + 2 * c, c + 1);
  std::fprintf(gnuplot, "\n");
  const int status = pclose(gnuplot);
  std::ifstream drawn(svg.temporary(), std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(drawn), std::istreambuf_iterator<char>()};
  const std::size_t end = text.rfind("</svg>");
  if (status != 0 || end == std::string::npos || text.find_first_not_of(" \r\n", end + 6) != std::string::npos)
    svg.fail("gnuplot could not draw the plot");
}

}  // namespace

void runResponse(const ResponseOptions& options) {
  const Bundle bundle(options.bundle);
  std::vector<Curve> curves = defaultCurves;
  if (!options.settings.empty()) {
    Curve asked;
    for (const std::string& s : options.settings) asked.label += (asked.label.empty() ? "" : " ") + s;
    asked.settings = options.settings;
    curves = {asked};
  }
  // One second, so that the bins lie 1 Hz apart and the lowest frequency is one of them.
  const auto length = static_cast<std::size_t>(options.sampleRate);
  const std::vector<std::size_t> bins = plotBins(length, options.sampleRate);
  Measured m;
  for (std::size_t bin : bins)
    m.frequency.push_back(static_cast<double>(bin) * options.sampleRate / static_cast<double>(length));
  for (const Curve& c : curves) {
    const std::vector<std::complex<double>> all = spectrum(bundle, c.settings, options.sampleRate, length);
    auto& picked = m.response.emplace_back();
    for (std::size_t bin : bins) picked.push_back(all[bin]);
  }
  for (std::size_t c = 0; c < curves.size(); ++c)
    if (std::all_of(m.response[c].begin(), m.response[c].end(),
                    [](std::complex<double> h) { return decibels(h) <= floorDb; }))
      std::fprintf(stderr, "quorvel-host: warning: %s gives silence (below %g dB at every frequency)\n",
                   curves[c].label.c_str(), floorDb);
  std::ostringstream csv;
  writeTable(csv, curves, m, ',');
  if (options.csv == standardOutput) writeText(options.csv, csv.str());
  if (options.svg.empty()) {
    if (options.csv != standardOutput) writeText(options.csv, csv.str());
    return;
  }
  // Both outputs complete before either is renamed into place.
  if (!gnuplotInstalled())
    throw ToolError(exitBadInput, "cannot write " + options.svg +
                                      ": gnuplot, which draws the plot, is not installed (--csv alone needs none)");
  std::optional<OutputFile> table;
  if (!options.csv.empty() && options.csv != standardOutput) {
    table.emplace(options.csv);
    writeInto(*table, csv.str());
  }
  if (options.svg == standardOutput) {
    OutputFile svg(
        (std::filesystem::temp_directory_path() / ("quorvel-host-" + std::to_string(getpid()) + ".svg")).string());
    plot(svg, curves, m);
    std::cout << std::ifstream(svg.temporary(), std::ios::binary).rdbuf() << std::flush;
  } else {
    OutputFile svg(options.svg);
    plot(svg, curves, m);
    svg.commit();
  }
  if (table) table->commit();
}
