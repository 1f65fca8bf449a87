// Compares two renderings of the scenes (render_scenes' files) sample by
// sample: every NaN equals every other, whatever its sign and payload (the
// default NaN of an invalid operation is negative on x86-64, positive on
// AArch64); everything else bit for bit. Prints each scene's verdict and its
// first mismatches. Usage: compare_scenes EXPECTED ACTUAL
#include <bit>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "scenes.h"

namespace {

bool isNan(std::uint32_t bits) { return (bits & 0x7FFFFFFFu) > 0x7F800000u; }

bool same(std::uint32_t a, std::uint32_t b) { return a == b || (isNan(a) && isNan(b)); }

bool readAll(const char* path, std::vector<std::uint32_t>& bits) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    std::perror(path);
    return false;
  }
  std::uint32_t word;
  while (std::fread(&word, sizeof word, 1, file) == 1) bits.push_back(word);
  std::fclose(file);
  return true;
}

constexpr int shownPerScene = 8;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: compare_scenes EXPECTED ACTUAL\n");
    return 2;
  }
  std::vector<std::uint32_t> expected, actual;
  if (!readAll(argv[1], expected) || !readAll(argv[2], actual)) return 2;
  const std::vector<Scene> table = scenes();
  std::size_t total = 0;
  for (const Scene& s : table) total += s.input.size();
  if (expected.size() != total || actual.size() != total) {
    std::printf("the scenes have %zu samples; %s has %zu, %s has %zu (built from other sources?)\n", total, argv[1],
                expected.size(), argv[2], actual.size());
    return 1;
  }
  int failed = 0;
  std::size_t at = 0;
  for (const Scene& s : table) {
    std::size_t mismatches = 0, otherNans = 0;
    for (std::size_t i = 0; i < s.input.size(); ++i, ++at) {
      otherNans += expected[at] != actual[at] && isNan(expected[at]) && isNan(actual[at]);
      if (same(expected[at], actual[at])) continue;
      if (mismatches++ < shownPerScene)
        std::printf("  %s: sample %zu: 0x%08X vs 0x%08X\n", s.name.c_str(), i, static_cast<unsigned>(expected[at]),
                    static_cast<unsigned>(actual[at]));
    }
    std::printf("%-28s %6zu samples  %s", s.name.c_str(), s.input.size(), mismatches == 0 ? "same" : "DIFFERENT");
    if (mismatches != 0) std::printf(" in %zu samples", mismatches);
    if (otherNans != 0) std::printf(", NaNs of other bits in %zu", otherNans);
    std::printf("\n");
    failed += mismatches != 0;
  }
  std::printf("scenes: %zu the same, %d different\n", table.size() - failed, failed);
  return failed == 0 ? 0 : 1;
}
