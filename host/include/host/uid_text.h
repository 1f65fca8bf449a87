// A class ID as hosts write it: the four 32-bit words as 32 hex digits.
#pragma once

#include <string>

namespace vst3host {

// The same text on every system, whatever the system's byte image of the ID.
std::string uidText(const char (&bytes)[16]);

}  // namespace vst3host
