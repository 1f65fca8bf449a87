// Module-wide state of the entry and exit functions: the count of entries not
// yet matched by an exit, and the two paths the first entry computes. Plain
// variables: hosts call entry and exit one at a time.
#pragma once

#include <cstdint>

extern std::int32_t refs;
extern char* bindir;   // the directory holding the module file, no trailing separator
extern char* datadir;  // the bundle's Resources directory, beside bindir

// Sets bindir and datadir from the path of the module file, cutting that path
// in place (its owner frees it); false, with nothing left allocated, when the
// path has fewer than two separators or memory runs out.
bool setModulePaths(char* modulePath);
