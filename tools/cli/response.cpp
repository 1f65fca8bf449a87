#include <fftw3.h>

#include <unistd.h>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "cli/bundle.h"
#include "cli/byte_file.h"
#include "cli/commands.h"
#include "cli/effect.h"
#include "cli/render_channel.h"
#include "cli/settings.h"
#include "cli/tool_error.h"

namespace {

constexpr double lowestFrequency = 10;
constexpr int plotPoints = 600;   // log-spaced from the lowest frequency to just below Nyquist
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

// The bins nearest to log-spaced frequencies, each once.
std::vector<std::size_t> plotBins(std::size_t length, double sampleRate) {
  std::vector<std::size_t> bins;
  const double nyquist = sampleRate / 2;
  for (int k = 0; k < plotPoints; ++k) {
    const double f = lowestFrequency * std::pow(nyquist / lowestFrequency, k / double(plotPoints - 1));
    // Nyquist itself is left out: the response is real there, its phase a matter of rounding.
    const auto bin = std::min(static_cast<std::size_t>(std::llround(f * length / sampleRate)), length / 2 - 1);
    if (bins.empty() || bin != bins.back()) bins.push_back(bin);
  }
  return bins;
}

// The impulse response over at least a second, through the plug-in with the
// settings in force from the first sample, and its spectrum.
std::vector<std::complex<double>> spectrum(const Bundle& bundle, const std::vector<std::string>& settings,
                                           double sampleRate, std::size_t length) {
  const std::unique_ptr<Instance> effect = openEffect(bundle);
  std::vector<float> impulse(length, 0.0f);
  impulse[0] = 1.0f;
  Progress silent(0, 0);
  const std::vector<float> out = renderChannel(*effect, sampleRate, 512, impulse, parseSettings(*effect, settings),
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

void plot(const std::string& svg, const std::vector<Curve>& curves, const Measured& m, double sampleRate) {
  // gnuplot falls back to its standard output when it cannot open the plot:
  // the file is made here first, and gnuplot's own output and messages go
  // nowhere, the failure being told by its exit status.
  if (!std::ofstream(svg)) throw ToolError(exitBadInput, "cannot write " + svg);
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("quorvel-host-" + std::to_string(getpid()) + ".dat");
  const auto fail = [&](const std::string& message) {
    std::error_code error;
    std::filesystem::remove(data, error);
    std::filesystem::remove(svg, error);
    throw ToolError(exitBadInput, message);
  };
  {
    std::ofstream table(data);
    writeTable(table, curves, m, '\t');
    table.close();
    if (!table) fail("cannot write " + data.string());
  }
  FILE* gnuplot = popen("gnuplot >/dev/null 2>&1", "w");
  if (gnuplot == nullptr) fail("cannot run gnuplot");
  std::fprintf(gnuplot,
               "set terminal svg size 900,540 dynamic font 'sans,13' background '#ffffff'\n"
               "set output %s\n"
               "set datafile separator '\\t'\nset key autotitle columnhead bottom left\n"
               "set logscale x\nset xrange [%g:%g]\nset grid xtics mxtics ytics\n"
               "set xlabel 'Frequency (Hz)'\nset ylabel 'Magnitude (dB)'\nset yrange [-42:9]\nset ytics 6 nomirror\n"
               "set y2label 'Phase (degrees)'\nset y2range [-180:180]\nset y2tics 45\n"
               "plot ",
               quoted(svg).c_str(), lowestFrequency, sampleRate / 2);
  const std::string table = quoted(data.string());
  for (std::size_t c = 0; c < curves.size(); ++c)
    std::fprintf(gnuplot, "%s%s using 1:%zu with lines lw 2 lc %zu, '' using 1:%zu axes x1y2 with lines dt 2 lc %zu",
                 c == 0 ? "" : ", ", table.c_str(), 2 + 2 * c, c + 1, 3 + 2 * c, c + 1);
  std::fprintf(gnuplot, "\n");
  const int status = pclose(gnuplot);
  std::error_code error;
  std::filesystem::remove(data, error);
  if (status != 0) fail("gnuplot could not write " + svg);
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
  const std::size_t length = std::bit_ceil(static_cast<std::size_t>(std::ceil(options.sampleRate)));
  const std::vector<std::size_t> bins = plotBins(length, options.sampleRate);
  Measured m;
  for (std::size_t bin : bins) m.frequency.push_back(bin * options.sampleRate / length);
  for (const Curve& c : curves) {
    const std::vector<std::complex<double>> all = spectrum(bundle, c.settings, options.sampleRate, length);
    auto& picked = m.response.emplace_back();
    for (std::size_t bin : bins) picked.push_back(all[bin]);
  }
  // The table first: a plot that fails takes it away again, so a failure
  // leaves nothing behind.
  if (!options.csv.empty()) {
    std::ostringstream csv;
    writeTable(csv, curves, m, ',');
    const std::string text = csv.str();
    writeBytes(options.csv, {text.begin(), text.end()});
  }
  try {
    plot(options.svg, curves, m, options.sampleRate);
  } catch (const ToolError&) {
    std::error_code error;
    if (!options.csv.empty()) std::filesystem::remove(options.csv, error);
    throw;
  }
}
