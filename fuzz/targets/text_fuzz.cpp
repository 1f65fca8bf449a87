// Text both ways. Any zero-terminated UTF-16 text into the exported TCharToD
// and into getParamValueByString, checked bit for bit against the parsing
// rules (an optional "-", digits, a "." with digits after it, nothing else);
// any double into getParamStringByValue, which must zero-terminate within the
// String128, leave every unit after the terminator and around the array as it
// was, and write the two truncated decimals the rules give.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "abi/result.h"
#include "contract/quorvel_contract.h"
#include "data/value_rules.h"
#include "fuzz_bundle.h"
#include "fuzz_check.h"
#include "guarded.h"
#include "host/instance.h"
#include "string128.h"

using namespace vst3host;
using namespace quorvel;

namespace {

constexpr std::uint64_t untouchedBits = 0x7FF4A5A5A5A5A5A5;  // a NaN no parse yields

bool isDigit(char16_t u) { return u >= u'0' && u <= u'9'; }

// Bit for bit, except that any NaN matches any NaN: log's two versions in the
// C library answer a negative argument with NaNs of opposite sign, and the
// module binds the older one.
bool same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

double parsed(const char16_t* text) {
  std::size_t i = 0;
  const bool negative = text[0] == u'-';
  if (negative) ++i;
  double v = 0;
  for (; isDigit(text[i]); ++i) v = v * 10 + (text[i] - u'0');
  if (text[i] == u'.' && isDigit(text[i + 1])) {
    double scale = 1;
    for (++i; isDigit(text[i]); ++i) {
      scale *= 0.1;
      v += (text[i] - u'0') * scale;
    }
  }
  return negative ? -v : v;
}

// The shown text of a plain value; nothing where the rules leave the text
// open (NaN, infinities, more integer digits than the String128 holds).
std::optional<std::u16string> shown(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  std::u16string text;
  if (v < 0) {
    text += u'-';
    v = -v;
  }
  if (v < 1) {
    text += u'0';
  } else {
    double p = 1;
    for (int digits = 0; !(v < p); ++digits) {
      if (digits == 123) return std::nullopt;
      p *= 10;
    }
    for (p *= 0.1; p >= 1; p *= 0.1) {
      const int d = static_cast<int>(v / p);
      text += static_cast<char16_t>(u'0' + d);
      v -= d * p;
    }
  }
  text += u'.';
  int d = static_cast<int>(v / 0.1);
  text += static_cast<char16_t>(u'0' + d);
  v -= d * 0.1;
  d = static_cast<int>(v / (0.1 * 0.1));
  text += static_cast<char16_t>(u'0' + d);
  return text;
}

Steinberg_Vst_ParamID idFrom(FuzzedDataProvider& in) {
  return in.ConsumeBool() ? in.PickValueInArray(parameterIds) : in.ConsumeIntegral<std::uint32_t>();
}

void checkParse(FuzzedDataProvider& in, Steinberg_Vst_IEditController* ec, Steinberg_Vst_ParamID id) {
  std::vector<char16_t> text;
  while (in.remaining_bytes() >= 2) {
    const auto unit = static_cast<char16_t>(in.ConsumeIntegral<std::uint16_t>());
    if (unit == 0) break;
    text.push_back(unit);
  }
  text.push_back(0);
  const double want = parsed(text.data());
  GuardedArray<char16_t> handed(text.size());
  std::copy(text.begin(), text.end(), handed.begin());

  using Parser = void (*)(const Steinberg_char16*, double*);
  static const auto tcharToD = reinterpret_cast<Parser>(fuzzedBundle().symbol("TCharToD"));
  FUZZ_CHECK(tcharToD != nullptr);
  double got = std::bit_cast<double>(untouchedBits);
  tcharToD(handed.data(), &got);
  FUZZ_CHECK(std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(want));

  Guarded<double> normalized(std::bit_cast<double>(untouchedBits));
  const Steinberg_tresult answer = ec->lpVtbl->getParamValueByString(ec, id, handed.data(), normalized.get());
  FUZZ_CHECK(handed.guardsIntact() && normalized.guardsIntact());
  const int j = parameterDataIndex(id);
  if (j < 0) {
    FUZZ_CHECK(answer == Steinberg_kResultFalse);
    FUZZ_CHECK(std::bit_cast<std::uint64_t>(*normalized) == untouchedBits);
    return;
  }
  FUZZ_CHECK(answer == Steinberg_kResultOk);
  const double mapped = plainToNormalized(parameterInData[j], want);
  FUZZ_CHECK(same(*normalized, mapped));
}

void checkShow(FuzzedDataProvider& in, Steinberg_Vst_IEditController* ec, Steinberg_Vst_ParamID id) {
  const double normalized =
      in.ConsumeBool() ? in.ConsumeProbability<double>() : std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
  GuardedString128 string;
  const Steinberg_tresult answer = ec->lpVtbl->getParamStringByValue(ec, id, normalized, string.data());
  const int j = parameterDataIndex(id);
  if (j < 0) {
    FUZZ_CHECK(answer == Steinberg_kResultFalse && string.untouched());
    return;
  }
  FUZZ_CHECK(answer == Steinberg_kResultOk);
  const std::u16string_view text = string.written();
  const auto want = shown(normalizedToPlain(parameterInData[j], normalized));
  if (want) FUZZ_CHECK(text == *want);
}

// One processor and its controller for the whole run, the texts leaving no
// trace in either; closed at exit, where the last releases must reach 0.
struct RunInstance {
  RunInstance() : instance(fuzzedBundle(), processorClass()) {
    FUZZ_CHECK(instance.created());
    FUZZ_CHECK(instance.initialize() == Steinberg_kResultOk);
    FUZZ_CHECK(instance.connectController() == Steinberg_kResultOk);
  }
  ~RunInstance() { FUZZ_CHECK(instance.close()); }
  RunInstance(const RunInstance&) = delete;
  RunInstance& operator=(const RunInstance&) = delete;
  Instance instance;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  static RunInstance run;
  const bool show = in.ConsumeBool();
  const Steinberg_Vst_ParamID id = idFrom(in);
  if (show)
    checkShow(in, run.instance.controller, id);
  else
    checkParse(in, run.instance.controller, id);
  return 0;
}
