// A 16-byte ID as hosts write it in files: its four 32-bit words as 8
// uppercase hex digits each, the same text on every system whatever the ID's
// byte image.
#pragma once

#include <string>

std::string uidText(const char (&bytes)[16]);
