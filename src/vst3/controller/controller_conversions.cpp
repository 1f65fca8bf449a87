// Conversions between a parameter's normalized, plain and text forms. The text
// form is the module's own, with no library formatting or parsing and no
// locale: two decimals, truncated, "." as the decimal point.
#include "abi/result.h"
#include "controller/controller_methods.h"
#include "controller/plain_text.h"
#include "data/value_rules.h"

// Hosts on Linux and macOS look the parser up by name; Windows exports only
// the entry points.
#if defined(QUORVEL_SYSTEM_WINDOWS)
#define QUORVEL_TEXT_PARSER extern "C"
#else
#define QUORVEL_TEXT_PARSER QUORVEL_EXPORT
#endif

namespace {

bool isDigit(Steinberg_char16 unit) { return unit >= u'0' && unit <= u'9'; }

}  // namespace

// [any thread] Parses an optional "-", digits, and "." with digits, stopping at
// the first unit that fits none of them; no spaces, "+", exponent or other
// decimal mark. Text without digits gives 0 (negative zero after a "-").
QUORVEL_TEXT_PARSER void TCharToD(const Steinberg_char16* text, double* result) {
  const bool negative = *text == u'-';
  if (negative) ++text;
  double v = 0;
  for (; isDigit(*text); ++text) v = v * 10 + (*text - u'0');
  if (*text == u'.' && isDigit(text[1])) {
    double scale = 1;
    for (++text; isDigit(*text); ++text) {
      scale *= 0.1;
      v += (*text - u'0') * scale;
    }
  }
  *result = negative ? -v : v;
}

Steinberg_Vst_ParamValue SMTG_STDMETHODCALLTYPE
controllerNormalizedParamToPlain(void*, Steinberg_Vst_ParamID id, Steinberg_Vst_ParamValue valueNormalized) {
  const int j = parameterDataIndex(id);
  return j < 0 ? 0 : normalizedToPlain(parameterInData[j], valueNormalized);
}

Steinberg_Vst_ParamValue SMTG_STDMETHODCALLTYPE controllerPlainParamToNormalized(void*, Steinberg_Vst_ParamID id,
                                                                                 Steinberg_Vst_ParamValue plainValue) {
  const int j = parameterDataIndex(id);
  return j < 0 ? 0 : plainToNormalized(parameterInData[j], plainValue);
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerGetParamStringByValue(void*, Steinberg_Vst_ParamID id,
                                                                         Steinberg_Vst_ParamValue valueNormalized,
                                                                         Steinberg_String128 string) {
  const int j = parameterDataIndex(id);
  if (j < 0) return Steinberg_kResultFalse;
  writePlainText(normalizedToPlain(parameterInData[j], valueNormalized), string);
  return Steinberg_kResultOk;
}

Steinberg_tresult SMTG_STDMETHODCALLTYPE controllerGetParamValueByString(void*, Steinberg_Vst_ParamID id,
                                                                         Steinberg_TChar* string,
                                                                         Steinberg_Vst_ParamValue* valueNormalized) {
  const int j = parameterDataIndex(id);
  if (j < 0) return Steinberg_kResultFalse;
  double plain = 0;
  TCharToD(string, &plain);
  *valueNormalized = plainToNormalized(parameterInData[j], plain);
  return Steinberg_kResultOk;
}
