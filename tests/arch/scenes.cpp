#include "scenes.h"

#include <bit>
#include <limits>
#include <string>

#include "contract/quorvel_contract.h"
#include "host/signal.h"

using namespace quorvel;
using namespace vst3host;

namespace {

constexpr std::size_t length = 16384;

// The same pseudo-random sequence as the noise, for sizes and positions.
struct Lcg {
  std::uint32_t state;
  std::uint32_t next(std::uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  }
};

// A sine made by rotating a point, with the rotation's cosine and sine from
// their series: only additions and products, so that both architectures make
// the same input without their C libraries' sin.
std::vector<float> sine(std::size_t n, double frequency, double sampleRate) {
  const double w = 6.283185307179586 * frequency / sampleRate;
  double cw = 0.0, sw = 0.0, term = 1.0;
  for (int k = 0; k < 20; ++k) {
    (k % 2 == 0 ? cw : sw) += term;
    term *= (k % 2 == 0 ? w : -w) / (k + 1);
  }
  std::vector<float> v(n);
  double x = 1.0, y = 0.0;
  for (float& sample : v) {
    sample = static_cast<float>(0.5 * y);
    const double nx = x * cw - y * sw;
    y = x * sw + y * cw;
    x = nx;
  }
  return v;
}

std::vector<float> impulse(std::size_t n, float height) {
  std::vector<float> v(n, 0.0f);
  v[0] = height;
  return v;
}

// Noise with one sample, three quarters in, replaced by the given value (an
// infinity or a NaN stays in the filter's state from there on).
std::vector<float> noiseWith(float value, std::size_t n) {
  std::vector<float> v = noise(n);
  v[n / 4 * 3] = value;
  return v;
}

// Noise scaled down to the bottom of the normal range, where the filter's
// products and sums fall below 2^-126 and are flushed.
std::vector<float> tinyNoise(std::size_t n) {
  std::vector<float> v = noise(n);
  for (float& x : v) x *= 0x1p-124f;
  return v;
}

// A cutoff point every 37 samples (never on a block boundary for long), up
// through the whole range and back down.
std::vector<ScenePoint> cutoffSweep(std::size_t n) {
  std::vector<ScenePoint> points;
  const std::int64_t half = static_cast<std::int64_t>(n / 2);
  for (std::int64_t at = 3; at < static_cast<std::int64_t>(n); at += 37) {
    const double up = static_cast<double>(at < half ? at : 2 * half - at) / static_cast<double>(half);
    points.push_back({at, cutoffId, up});
  }
  return points;
}

// Jumps of the cutoff (and, where asked, both coefficients) to random values
// at random places, one to three in a few hundred samples.
std::vector<ScenePoint> jumps(std::size_t n, bool allThree) {
  std::vector<ScenePoint> points;
  Lcg r{7};
  for (std::int64_t at = r.next(300); at < static_cast<std::int64_t>(n); at += 1 + r.next(600)) {
    const auto value = [&r] { return static_cast<double>(r.next(1u << 20)) / static_cast<double>(1u << 20); };
    points.push_back({at, cutoffId, value()});
    if (allThree) {
      points.push_back({at, inputCoefficientId, value()});
      points.push_back({at, lowpassCoefficientId, value()});
    }
  }
  return points;
}

std::vector<std::int32_t> randomSizes(std::uint32_t seed, std::uint32_t largest) {
  std::vector<std::int32_t> sizes;
  Lcg r{seed};
  for (int i = 0; i < 64; ++i) sizes.push_back(static_cast<std::int32_t>(1 + r.next(largest)));
  return sizes;
}

std::vector<std::int32_t> countingSizes() {
  std::vector<std::int32_t> sizes;
  for (std::int32_t s = 1; s <= 70; ++s) sizes.push_back(s);
  return sizes;
}

// Powers of two and their neighbours, where lane and pipeline ends fall.
std::vector<std::int32_t> powerSizes() {
  std::vector<std::int32_t> sizes;
  for (std::int32_t p = 2; p <= largestBlock; p *= 2)
    for (std::int32_t s : {p - 1, p, p + 1})
      if (s <= largestBlock) sizes.push_back(s);
  return sizes;
}

const std::vector<float> lowpass{1000.0f, 0.0f, 1.0f};
const std::vector<float> highpass{1000.0f, 1.0f, -1.0f};

}  // namespace

std::vector<Scene> scenes() {
  std::vector<Scene> t;
  t.push_back({"defaults", 48000, std::nullopt, noise(length), {512}, {}});
  t.push_back({"lowpass", 48000, lowpass, noise(length), {512}, {}});
  t.push_back({"highpass", 48000, highpass, noise(length), {512}, {}});
  t.push_back({"mix", 48000, std::vector<float>{12000.0f, -0.5f, 0.75f}, noise(length), {512}, {}});
  t.push_back({"sine", 48000, lowpass, sine(length, 440.0, 48000.0), {256}, {}});
  for (double rate : {44100.0, 48000.0, 96000.0, 192000.0}) {
    const std::string hz = std::to_string(static_cast<int>(rate)) + " Hz";
    t.push_back({hz + " lowpass", rate, lowpass, noise(length, 11), {512}, {}});
    t.push_back({hz + " cutoff sweep", rate, highpass, noise(length, 12), {256}, cutoffSweep(length)});
  }
  t.push_back({"cutoff jumps", 48000, lowpass, noise(length, 13), randomSizes(3, 1024), jumps(length, false)});
  t.push_back({"all three jump", 96000, lowpass, noise(length, 14), randomSizes(4, 700), jumps(length, true)});
  t.push_back({"blocks of 1", 48000, lowpass, noise(4096, 15), {1}, cutoffSweep(4096)});
  t.push_back({"blocks of 4096", 48000, lowpass, noise(length, 16), {4096}, cutoffSweep(length)});
  t.push_back({"blocks 1 to 70", 44100, highpass, noise(length, 17), countingSizes(), cutoffSweep(length)});
  t.push_back({"blocks at powers of two", 48000, lowpass, noise(length, 18), powerSizes(), cutoffSweep(length)});
  t.push_back({"random blocks", 192000, highpass, noise(length, 19), randomSizes(5, 4096), cutoffSweep(length)});
  t.push_back(
      {"mixed blocks", 96000, lowpass, noise(length, 20), {1, 7, 64, 4096, 13, 511, 2, 1000}, jumps(length, false)});
  t.push_back({"impulse, 20 Hz", 48000, std::vector<float>{20.0f, 0.0f, 1.0f}, impulse(length, 1.0f), {512}, {}});
  t.push_back({"impulse, 1 kHz", 48000, lowpass, impulse(length, 1.0f), {512}, {}});
  t.push_back({"impulse, highpass", 44100, highpass, impulse(length, 1.0f), {333}, {}});
  t.push_back({"impulse, cutoff sweep", 48000, lowpass, impulse(length, 1.0f), {256}, cutoffSweep(length)});
  t.push_back({"tiny noise", 48000, lowpass, tinyNoise(length), {512}, {}});
  t.push_back({"tiny noise, cutoff sweep", 48000, highpass, tinyNoise(length), {100}, cutoffSweep(length)});
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float biggest = std::numeric_limits<float>::max();
  t.push_back({"+inf in", 48000, lowpass, noiseWith(inf, length), {512}, {}});
  t.push_back({"-inf in, highpass", 48000, highpass, noiseWith(-inf, length), {512}, {}});
  t.push_back({"NaN in", 48000, lowpass, noiseWith(nan, length), {512}, {}});
  t.push_back({"-NaN in, cutoff sweep", 48000, highpass, noiseWith(-nan, length), {256}, cutoffSweep(length)});
  t.push_back(
      {"largest float in", 48000, std::vector<float>{1000.0f, 1.0f, 1.0f}, noiseWith(biggest, length), {512}, {}});
  t.push_back({"+inf in, cutoff sweep", 96000, lowpass, noiseWith(inf, length), {256}, cutoffSweep(length)});
  return t;
}
