// Decimal numbers as the tool reads them, into the nearest double (ties to
// even): the results of std::from_chars for a double, bit for bit, whatever the
// C locale, and on C++ libraries whose from_chars reads no floating point
// (LLVM's before 20, as older Apple toolchains have).
#pragma once

#include <charconv>

// Reads [-]D[.D] from `first`, where D is decimal digits and may be empty on
// one side of the point but not on both, and with std::chars_format::general
// an optional exponent e|E[+|-]digits; fixed reads none. Finite numbers only:
// "inf" and "nan" are invalid_argument. A number that rounds past the largest
// finite double or to zero (but is not zero) is result_out_of_range, with `ptr`
// past it and `value` left as it was, as from_chars does.
std::from_chars_result decimalFromChars(const char* first, const char* last, double& value, std::chars_format format);
